# Run by ctest: a console EQ module holds its own variant's front panel and not the other's.
#   cmake -DNM=... -DMODULE=... -DOWN=a|b -DOTHER=b|a -P module_pictures.cmake
execute_process(COMMAND ${NM} ${MODULE} OUTPUT_VARIABLE _syms RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${NM} ${MODULE} failed (${_rc})")
endif()
if(NOT _syms MATCHES "orvt_console_eq_${OWN}_pixmap_001")
  message(FATAL_ERROR "${MODULE} lacks its own panel image orvt_console_eq_${OWN}_pixmap_001")
endif()
if(_syms MATCHES "orvt_console_eq_${OTHER}_pixmap_001")
  message(FATAL_ERROR "${MODULE} carries the other variant's panel image orvt_console_eq_${OTHER}_pixmap_001")
endif()
