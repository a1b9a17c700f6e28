# Reads products/products.tsv (the one product table) and generates, per product, a header of
# defines for the platform being built, plus one header that lists the whole line.
#
#   ORVT_PRODUCTS                 list of product codes
#   orvt_product_get(CODE FIELD VAR)   one field of a product for this platform
#   orvt_product_header_dir(CODE VAR)  include folder holding that product's orvt_product.h

# The one version number of the line: the project version.
set(ORVT_VERSION "${PROJECT_VERSION}")
set(ORVT_PRODUCT_TABLE ${PROJECT_SOURCE_DIR}/products/products.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORVT_PRODUCT_TABLE})

set(_orvt_fields code kind category namespace namespace_win processor_uid controller_uid
    processor_uid_win controller_uid_win vst2_id vst2_id_win window_class_prefix description)

file(STRINGS ${ORVT_PRODUCT_TABLE} _orvt_rows REGEX "^[^#]")
set(ORVT_PRODUCTS "")
foreach(_row IN LISTS _orvt_rows)
  string(REPLACE "\t" ";" _cols "${_row}")
  list(LENGTH _cols _n)
  list(LENGTH _orvt_fields _nf)
  if(NOT _n EQUAL _nf)
    message(FATAL_ERROR "products.tsv: row '${_row}' has ${_n} columns, expected ${_nf}")
  endif()
  list(GET _cols 0 _code)
  list(APPEND ORVT_PRODUCTS ${_code})
  foreach(_i RANGE 1 12)
    list(GET _orvt_fields ${_i} _f)
    list(GET _cols ${_i} _v)
    set(_ORVT_${_code}_${_f} "${_v}")
  endforeach()
endforeach()

# Windows builds take the *_win column where the table gives one.
function(orvt_product_get code field var)
  set(_v "${_ORVT_${code}_${field}}")
  if(WIN32 AND DEFINED _ORVT_${code}_${field}_win AND NOT "${_ORVT_${code}_${field}_win}" STREQUAL "-")
    set(_v "${_ORVT_${code}_${field}_win}")
  endif()
  set(${var} "${_v}" PARENT_SCOPE)
endfunction()

function(_orvt_uid_words uid var)
  string(REPLACE "-" ";" _w "${uid}")
  list(TRANSFORM _w PREPEND "0x")
  list(JOIN _w ", " _j)
  set(${var} "${_j}" PARENT_SCOPE)
endfunction()

# Four characters packed into one 32-bit number, first character in the top byte.
function(_orvt_fourcc id var)
  set(_n 0)
  foreach(_i RANGE 0 3)
    string(SUBSTRING "${id}" ${_i} 1 _c)
    string(HEX "${_c}" _h)
    math(EXPR _n "(${_n} << 8) | 0x${_h}" OUTPUT_FORMAT HEXADECIMAL)
  endforeach()
  set(${var} "${_n}" PARENT_SCOPE)
endfunction()

set(ORVT_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(_all_rows "")
foreach(code IN LISTS ORVT_PRODUCTS)
  orvt_product_get(${code} kind ORVT_P_KIND)
  orvt_product_get(${code} category ORVT_P_CATEGORY)
  orvt_product_get(${code} namespace ORVT_P_NAMESPACE)
  orvt_product_get(${code} processor_uid _puid)
  orvt_product_get(${code} controller_uid _cuid)
  orvt_product_get(${code} vst2_id ORVT_P_VST2_ID)
  orvt_product_get(${code} window_class_prefix ORVT_P_WINDOW_CLASS_PREFIX)
  orvt_product_get(${code} description ORVT_P_DESCRIPTION)
  _orvt_uid_words(${_puid} ORVT_P_PROCESSOR_UID)
  _orvt_uid_words(${_cuid} ORVT_P_CONTROLLER_UID)
  _orvt_fourcc(${ORVT_P_VST2_ID} ORVT_P_VST2_FOURCC)
  set(ORVT_P_CODE ${code})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/orvt_product.h.in
                 ${ORVT_GENERATED_DIR}/products/${code}/orvt_product.h @ONLY)
  string(APPEND _all_rows
    "    {\"${code}\", \"${ORVT_P_KIND}\", \"${ORVT_P_CATEGORY}\", \"${ORVT_P_NAMESPACE}\", "
    "{${ORVT_P_PROCESSOR_UID}}, {${ORVT_P_CONTROLLER_UID}}, ${ORVT_P_VST2_FOURCC}, \"${ORVT_P_WINDOW_CLASS_PREFIX}\", "
    "\"${ORVT_P_DESCRIPTION}\"},\n")
endforeach()
set(ORVT_PRODUCT_ROWS "${_all_rows}")
list(LENGTH ORVT_PRODUCTS ORVT_PRODUCT_COUNT)
configure_file(${PROJECT_SOURCE_DIR}/cmake/orvt_products.h.in ${ORVT_GENERATED_DIR}/orvt_products.h @ONLY)

function(orvt_product_header_dir code var)
  set(${var} ${ORVT_GENERATED_DIR}/products/${code} PARENT_SCOPE)
endfunction()
