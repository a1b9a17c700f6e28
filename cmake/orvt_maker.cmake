# The maker's name and web site: settings of the build, in one place. The About box's link, the
# CLAP descriptors, the VST3 factory and the standalone application's host record read them.
set(ORVT_MAKER_NAME "Orvanta Ltd" CACHE STRING "The maker line of the message boxes")
set(ORVT_MAKER_URL "https://orvanta.invalid" CACHE STRING "The maker's web site, opened by the About box's link")
set(ORVT_MAKER_EMAIL "support@orvanta.invalid" CACHE STRING "The maker's support address")
set(ORVT_MAKER_URL_TEXT "orvanta.invalid" CACHE STRING "The web site as the About box shows it")
configure_file(${PROJECT_SOURCE_DIR}/cmake/orvt_maker.h.in ${PROJECT_BINARY_DIR}/generated/orvt_maker.h @ONLY)
