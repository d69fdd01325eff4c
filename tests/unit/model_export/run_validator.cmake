# Runs validate_gltf.js on FILE; skips (code 77) when no validator was set up
# for this build tree, fails when one was set up but does not run.
if(VALIDATOR STREQUAL "")
  message("gltf-validator is not set up for this build tree (scripts/test.sh installs it "
          "and passes -DPLANNER_GLTF_VALIDATOR): check skipped")
  cmake_language(EXIT 77)
endif()
if(NOT NODE)
  message(FATAL_ERROR "node was not found: the glTF validator cannot run")
endif()
if(NOT EXISTS "${VALIDATOR}/package.json")
  message(FATAL_ERROR "gltf-validator is missing at ${VALIDATOR}: its installation failed")
endif()
execute_process(COMMAND ${NODE} ${SCRIPT} ${VALIDATOR} ${FILE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "glTF validation of ${FILE} failed (${rc})")
endif()
