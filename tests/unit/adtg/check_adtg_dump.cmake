# Runs adtg-dump on an ADO-written file and on broken files and checks exit
# status and output. Arguments: DUMP (the tool), CORPUS (folder of ADO-written
# files), WORK (scratch folder).
set(sample ${CORPUS}/flat_Integer_states.adtg)
if(NOT EXISTS ${sample})
  # ctest marks the test skipped through SKIP_REGULAR_EXPRESSION.
  message("ADO-written corpus not found at ${CORPUS}; skipping")
  return()
endif()

execute_process(COMMAND ${DUMP} ${sample} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "adtg-dump failed on ${sample}: status ${status}, stderr: ${err}")
endif()
string(JSON first_column GET "${out}" columns 0 name)
string(JSON changed_status GET "${out}" rows 1 status)
string(JSON changed_value GET "${out}" rows 1 values VALUE_FIELD)
string(JSON original_value GET "${out}" rows 1 original VALUE_FIELD)
string(JSON row_count LENGTH "${out}" rows)
if(NOT first_column STREQUAL "ID" OR NOT changed_status STREQUAL "changed" OR NOT changed_value EQUAL 1
   OR NOT original_value EQUAL -2147483647 OR NOT row_count EQUAL 4)
  message(FATAL_ERROR "unexpected JSON from adtg-dump:\n${out}")
endif()

# Broken inputs: a text file, a TableGram header claiming big-endian byte
# order, and a missing file.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/text.QPL "KOPF;POS\n")
string(ASCII 1 7 84 71 33 1 1 1 1 header)
file(WRITE ${WORK}/big_endian.QPL "${header}")
foreach(broken ${WORK}/text.QPL ${WORK}/big_endian.QPL ${WORK}/missing.QPL)
  execute_process(COMMAND ${DUMP} ${broken} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  if(NOT status EQUAL 1 OR NOT lines EQUAL 1 OR NOT out STREQUAL "")
    message(FATAL_ERROR "adtg-dump on ${broken}: status ${status}, ${lines} stderr lines (${err}), stdout '${out}'")
  endif()
  message("${broken}: ${err}")
endforeach()
