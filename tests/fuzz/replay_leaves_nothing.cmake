# Runs a fuzz target over its corpus with a temporary folder of its own (TMPDIR), and fails when
# the run fails or leaves anything in that folder: a run leaves the machine as it found it.
#   cmake -DPROGRAM=<target> -DCORPUS=<folder> -DTEMP=<empty folder to use> [-DOPTION=<flag>]
#         -P replay_leaves_nothing.cmake
file(REMOVE_RECURSE "${TEMP}")
file(MAKE_DIRECTORY "${TEMP}")
set(ENV{TMPDIR} "${TEMP}")
execute_process(COMMAND "${PROGRAM}" ${OPTION} "${CORPUS}" RESULT_VARIABLE result)
file(GLOB left RELATIVE "${TEMP}" "${TEMP}/*" "${TEMP}/.*")
file(REMOVE_RECURSE "${TEMP}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
if(left)
  message(FATAL_ERROR "${PROGRAM} left in its temporary folder: ${left}")
endif()
