# The maker's name and web site: settings of the build, in one place. The About box's link, the
# CLAP descriptors and the standalone application's host record all read the generated header.
set(ORVT_MAKER_NAME "Orvanta Ltd" CACHE STRING "The maker line of the message boxes")
set(ORVT_MAKER_URL "https://www.orvanta.example/" CACHE STRING "The maker's web site, opened by the About box's link")
set(ORVT_MAKER_URL_TEXT "www.orvanta.example" CACHE STRING "The web site as the About box shows it")
configure_file(${PROJECT_SOURCE_DIR}/cmake/orvt_maker.h.in ${PROJECT_BINARY_DIR}/generated/orvt_maker.h @ONLY)
