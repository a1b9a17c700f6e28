# Read by ctest before it runs any test: every test, and every program a test starts, runs in one
# locale whatever the caller's (none at all on a minimal system, or one whose messages and
# number forms differ), so a test that reads another program's words reads them as written here.
set(ENV{LC_ALL} "C.UTF-8")
# GNU gettext honours LANGUAGE in every locale but plain C.
unset(ENV{LANGUAGE})
