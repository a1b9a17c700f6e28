# The environment of every wine program in a fixture prefix, sourced by wine-prefix.sh and
# wine-run.sh so that booting and running agree.
#   . wine-env.sh PREFIX
# mscoree and mshtml off: the boot neither asks for nor installs Mono and Gecko, which nothing
# here uses. winemenubuilder off: at boot, and for any program that makes a shortcut or a file
# association, it writes menu entries, MIME types and icons under the caller's ~/.local and
# ~/.config, which a private prefix must leave alone.
export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
