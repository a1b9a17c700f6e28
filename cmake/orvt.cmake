# Build rules shared by every layer, test and deliverable.

# Source files carry their platform in their name: *_x11.* and *_posix.* build on Linux only,
# *_win32.* on Windows only; everything else builds everywhere.
function(orvt_platform_filter var)
  set(_keep "")
  foreach(f IN LISTS ARGN)
    get_filename_component(_n ${f} NAME_WE)
    if(WIN32 AND _n MATCHES "_(x11|posix)$")
      continue()
    elseif(NOT WIN32 AND _n MATCHES "_win32$")
      continue()
    endif()
    list(APPEND _keep ${f})
  endforeach()
  set(${var} ${_keep} PARENT_SCOPE)
endfunction()

# A layer is one static library built once per platform from every source below its folder.
#   orvt_layer(NAME name [DIRS dir...] [LIBS lib...] [PUBLIC_INCLUDES dir...])
function(orvt_layer)
  cmake_parse_arguments(L "" "NAME" "DIRS;LIBS;PUBLIC_INCLUDES" ${ARGN})
  if(NOT L_DIRS)
    set(L_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(_src "")
  foreach(d IN LISTS L_DIRS)
    file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.c)
    list(APPEND _src ${_s})
  endforeach()
  orvt_platform_filter(_src ${_src})
  add_library(${L_NAME} STATIC ${_src})
  if(L_PUBLIC_INCLUDES)
    target_include_directories(${L_NAME} PUBLIC ${L_PUBLIC_INCLUDES})
  endif()
  target_link_libraries(${L_NAME} PUBLIC ${L_LIBS} orvt_options)
endfunction()

# The build tag printed in front of every log line is fixed per deliverable: each program or
# module defines it once.
function(orvt_set_build_tag target tag)
  set(_f ${CMAKE_CURRENT_BINARY_DIR}/${target}_build_tag.cpp)
  file(CONFIGURE OUTPUT ${_f} CONTENT "// Generated: the log tag of this deliverable.\nextern const char ulx_build_tag[];\nconst char ulx_build_tag[] = \"${tag}\";\n")
  target_sources(${target} PRIVATE ${_f})
endfunction()

# Sanitizers a test program or library can be built with on its own: link orvt_sanitize_thread
# or orvt_sanitize_address (give orvt_add_test SANITIZE), and build them only where the name is
# in ORVT_SANITIZERS. The address and thread sanitizers cannot share a program, so a tree built
# with one throughout (make check-sanitizers: address) has none of the other; mingw has neither.
set(ORVT_SANITIZERS "")
if(NOT WIN32 AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize=[a-z,]*address")
  list(APPEND ORVT_SANITIZERS thread)
endif()
if(NOT WIN32 AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize=[a-z,]*thread")
  list(APPEND ORVT_SANITIZERS address)
endif()
foreach(_s IN LISTS ORVT_SANITIZERS)
  add_library(orvt_sanitize_${_s} INTERFACE)
  target_compile_options(orvt_sanitize_${_s} INTERFACE -fsanitize=${_s} -fno-omit-frame-pointer -g)
  target_link_options(orvt_sanitize_${_s} INTERFACE -fsanitize=${_s})
endforeach()

# Time bounds in seconds per kind of test (its ctest label), so that a hang fails on its own
# instead of at ctest's default of 1,500 s. Each is six to eight times the slowest case of its
# kind in a whole suite on an 8-core machine that another build kept busy (in brackets; the same
# cases took a half to a twentieth of that in a quieter run), for a loaded 2-core runner.
# Registrations of these kinds without a bound of their own take these.
set(ORVT_TEST_TIMEOUT_unit 300) # [38 s a GoogleTest case, 30 s a check script]
set(ORVT_TEST_TIMEOUT_x11 600)  # [91 s a GoogleTest case]
set(ORVT_TEST_TIMEOUT_jack 300) # [8 s, and a wait for the JACK lock other suites and the bench share]
# A case built with a sanitizer ran 3 to 6 times slower than without it (the address-sanitized
# reverb cases, the thread-sanitized queue and lock cases; the slowest of them, 23 s, stays well
# inside the plain bounds). A tree built with one throughout (make check-sanitizers) slows every
# case, the modules it loads included, so there every bound is 3 times as long.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  foreach(_kind unit x11 jack)
    math(EXPR ORVT_TEST_TIMEOUT_${_kind} "${ORVT_TEST_TIMEOUT_${_kind}} * 3")
  endforeach()
endif()

# A GoogleTest program registered with ctest.
#   orvt_add_test(NAME name SOURCES ... [LIBS ...] [LABELS unit|x11|host ...] [BUILD_TAG tag]
#                 [NATIVE_ONLY] [DISPLAY] [SANITIZE thread|address])
# SANITIZE builds the program with that sanitizer and leaves it out where the tree cannot.
# Natively every test case becomes its own ctest entry, bounded by the time of its kind (x11,
# jack, else unit). In the Windows build the program runs under wine, once for all its cases, in
# the private prefix of the `wine` fixture.
# Label x11 brings the Xvfb fixture; those tests run through with-display.sh. DISPLAY does the
# same for a Windows program: wine shows its windows on the fixture's Xvfb.
function(orvt_add_test)
  cmake_parse_arguments(T "NATIVE_ONLY;DISPLAY" "NAME;BUILD_TAG;RESOURCE_LOCK;SANITIZE" "SOURCES;LIBS;LABELS" ${ARGN})
  if(WIN32 AND T_NATIVE_ONLY)
    return()
  endif()
  if(T_SANITIZE)
    if(NOT T_SANITIZE IN_LIST ORVT_SANITIZERS)
      return()
    endif()
    list(APPEND T_LIBS orvt_sanitize_${T_SANITIZE})
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_BUILD_TAG)
    set(T_BUILD_TAG "ORV731EA-VST3")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} orvt_gtest orvt_options)
  orvt_set_build_tag(${T_NAME} "${T_BUILD_TAG}")
  if(WIN32)
    set(_run ${PROJECT_SOURCE_DIR}/tools/ci/wine-run.sh ${ORVT_WINEPREFIX} $<TARGET_FILE:${T_NAME}>)
    set(_fixtures wine)
    if(T_DISPLAY)
      set(_run ${PROJECT_SOURCE_DIR}/tools/ci/with-display.sh ${ORVT_XVFB_STATE} ${_run})
      list(APPEND _fixtures xvfb)
    endif()
    add_test(NAME ${T_NAME} COMMAND ${_run})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "wine;${T_LABELS}" FIXTURES_REQUIRED "${_fixtures}" TIMEOUT 600)
  else()
    set(_timeout ${ORVT_TEST_TIMEOUT_unit})
    foreach(_kind x11 jack)
      if(_kind IN_LIST T_LABELS)
        set(_timeout ${ORVT_TEST_TIMEOUT_${_kind}})
      endif()
    endforeach()
    set(_props LABELS "${T_LABELS}" TIMEOUT ${_timeout})
    if(T_RESOURCE_LOCK)
      list(APPEND _props RESOURCE_LOCK ${T_RESOURCE_LOCK})
    endif()
    set(_prefix "")
    if("x11" IN_LIST T_LABELS OR T_DISPLAY)
      set(_prefix ${PROJECT_SOURCE_DIR}/tools/ci/with-display.sh ${ORVT_XVFB_STATE})
      list(APPEND _props FIXTURES_REQUIRED xvfb)
    endif()
    if(_prefix)
      # Cases run under the display wrapper; at build time (no Xvfb yet) it just runs the program.
      set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR ${_prefix})
    endif()
    gtest_discover_tests(${T_NAME} TEST_PREFIX "${T_NAME}." DISCOVERY_TIMEOUT 60
                         PROPERTIES ${_props})
  endif()
endfunction()

# A plug-in module of one product in one format, with only its entry points exported.
#   orvt_add_plugin_module(TARGET t PRODUCT code FORMAT vst3|clap|vst2 SOURCES ... [LIBS ...])
#   orvt_add_plugin_module(TARGET t NAME name FORMAT ... SOURCES ... OUTPUT_DIR dir)
# Output lands in dist/<platform>/ in the layout hosts expect. A module that is not a product
# (a test fixture) gives NAME instead of PRODUCT and an OUTPUT_DIR outside dist/. VST3 modules
# get the layer's entry points (vst3_entry) compiled in, VST2 modules theirs (vst2_entry).
function(orvt_add_plugin_module)
  cmake_parse_arguments(M "" "TARGET;PRODUCT;NAME;FORMAT;OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(M_PRODUCT)
    set(_name ${M_PRODUCT})
  elseif(M_NAME)
    set(_name ${M_NAME})
  else()
    message(FATAL_ERROR "orvt_add_plugin_module(${M_TARGET}): PRODUCT or NAME is required")
  endif()
  if(NOT M_OUTPUT_DIR)
    set(M_OUTPUT_DIR ${ORVT_DIST_DIR})
  endif()
  add_library(${M_TARGET} MODULE ${M_SOURCES})
  if(M_PRODUCT)
    orvt_product_header_dir(${M_PRODUCT} _pdir)
    target_include_directories(${M_TARGET} PRIVATE ${_pdir})
    add_dependencies(plugins_and_applications ${M_TARGET})
  endif()
  target_link_libraries(${M_TARGET} PRIVATE ${M_LIBS} orvt_options)
  set_target_properties(${M_TARGET} PROPERTIES PREFIX "" OUTPUT_NAME ${_name})
  set(_tags vst3 "-VST3" clap "-CLAP" vst2 "-VST")
  list(FIND _tags ${M_FORMAT} _i)
  math(EXPR _i "${_i} + 1")
  list(GET _tags ${_i} _suffix)
  orvt_set_build_tag(${M_TARGET} "${_name}${_suffix}")
  if(WIN32)
    target_sources(${M_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/exports/${M_FORMAT}-win.def)
  else()
    target_link_options(${M_TARGET} PRIVATE
      -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/exports/${M_FORMAT}-linux.map -Wl,--no-undefined)
    set_property(TARGET ${M_TARGET} APPEND PROPERTY LINK_DEPENDS
      ${PROJECT_SOURCE_DIR}/cmake/exports/${M_FORMAT}-linux.map)
  endif()
  if(M_FORMAT STREQUAL "vst3")
    target_link_libraries(${M_TARGET} PRIVATE vst3_entry)
    orvt_vst3_bundle_dir(${M_OUTPUT_DIR} ${_name} _dir)
    if(WIN32)
      set_target_properties(${M_TARGET} PROPERTIES SUFFIX ".vst3")
      if(M_PRODUCT)
        orvt_vst3_version_resource(${M_TARGET} ${M_PRODUCT})
      endif()
    endif()
  elseif(M_FORMAT STREQUAL "vst2")
    target_link_libraries(${M_TARGET} PRIVATE vst2_entry)
    set(_dir ${M_OUTPUT_DIR})
  elseif(M_FORMAT STREQUAL "clap")
    set(_dir ${M_OUTPUT_DIR})
    set_target_properties(${M_TARGET} PROPERTIES SUFFIX ".clap")
  else()
    set(_dir ${M_OUTPUT_DIR})
  endif()
  set_target_properties(${M_TARGET} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${_dir}
                                               RUNTIME_OUTPUT_DIRECTORY ${_dir})
endfunction()

# The version block of a product's Windows VST3 module: version, file name, "ORVT CODE Kind".
set(ORVT_VST_TRADEMARK "VST is a trademark of its owner." CACHE STRING
    "Trademark note in the version block of the Windows VST3 modules")
function(orvt_vst3_version_resource target code)
  orvt_product_get(${code} kind _kind)
  set(_name ${code})
  set(_desc "ORVT ${code} ${_kind}")
  set(_ver_dots "${ORVT_VERSION}.0")
  string(REPLACE "." "," _ver_commas "${_ver_dots}")
  set(_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/vst3_version.rc.in ${_rc} @ONLY)
  target_sources(${target} PRIVATE ${_rc})
endfunction()

# The folder inside a VST3 bundle that holds this platform's binary:
# NAME.vst3/Contents/x86_64-linux (NAME.so) or NAME.vst3/Contents/x86_64-win (NAME.vst3).
function(orvt_vst3_bundle_dir parent name var)
  if(WIN32)
    set(${var} ${parent}/${name}.vst3/Contents/x86_64-win PARENT_SCOPE)
  else()
    set(${var} ${parent}/${name}.vst3/Contents/x86_64-linux PARENT_SCOPE)
  endif()
endfunction()

# Every CMakeLists.txt one level below `dir`, in name order: new folders join without edits here.
function(orvt_add_children dir)
  file(GLOB _children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  list(SORT _children)
  foreach(c IN LISTS _children)
    if(IS_DIRECTORY ${c} AND EXISTS ${c}/CMakeLists.txt)
      add_subdirectory(${c})
    endif()
  endforeach()
endfunction()

# A build-time generator (fonts, images) that must run on the build machine. The native build
# compiles it; the Windows cross build uses the native build's copy (ORVT_NATIVE_BUILD_DIR,
# which the Makefile builds first). Use it as $<TARGET_FILE:name> in custom commands.
#   orvt_host_tool(NAME name SOURCES ... [LIBS ...])
set(ORVT_NATIVE_BUILD_DIR "" CACHE PATH "Native build tree whose generators the cross build runs")
function(orvt_host_tool)
  cmake_parse_arguments(H "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    if(NOT ORVT_NATIVE_BUILD_DIR)
      message(FATAL_ERROR "cross build needs -DORVT_NATIVE_BUILD_DIR for the generator ${H_NAME}")
    endif()
    add_executable(${H_NAME} IMPORTED GLOBAL)
    set_target_properties(${H_NAME} PROPERTIES IMPORTED_LOCATION ${ORVT_NATIVE_BUILD_DIR}/tools/bin/${H_NAME})
  else()
    add_executable(${H_NAME} ${H_SOURCES})
    target_link_libraries(${H_NAME} PRIVATE ${H_LIBS} orvt_options)
    set_target_properties(${H_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools/bin)
  endif()
endfunction()

# One of our small test hosts (tools/hosts), built natively and cross-built for Windows: every
# source of its folder for this platform, the hosts' common pieces, output in tools/bin. With
# OBJECTS, its host_objects.cpp is a library of its own (NAME_objects, linking OBJECTS) that
# tests can share; BUILD_TAG gives it its name as build tag.
#   orvt_test_host(NAME name [OBJECTS lib...] [LIBS lib...] [EXCLUDE file...] [BUILD_TAG])
function(orvt_test_host)
  cmake_parse_arguments(H "BUILD_TAG" "NAME" "OBJECTS;LIBS;EXCLUDE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_f ${H_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_f})
  endforeach()
  set(_libs ${H_LIBS})
  if(H_OBJECTS)
    add_library(${H_NAME}_objects STATIC host_objects.cpp)
    target_link_libraries(${H_NAME}_objects PUBLIC ${H_OBJECTS} orvt_options)
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/host_objects.cpp)
    list(APPEND _libs ${H_NAME}_objects)
  endif()
  orvt_platform_filter(_src ${_src})
  add_executable(${H_NAME} ${_src})
  target_link_libraries(${H_NAME} PRIVATE ${_libs} host_common orvt_options)
  if(H_BUILD_TAG)
    orvt_set_build_tag(${H_NAME} "${H_NAME}")
  endif()
  set_target_properties(${H_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools/bin)
endfunction()
