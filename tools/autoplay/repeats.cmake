# Plays one seed twice, drawing only the second time, and fails unless both runs go through the same states and report
# what their frames cost.
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
foreach(extra "" "--screenshots;${folder}")
  execute_process(COMMAND ${autoplay} classic --seed 3 --report ${folder}/report.json ${extra} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${folder}/report.json report)
  string(JSON hash GET "${report}" stateHash)
  # Every frame is counted from the first, and a drawn run counts what preparing its pictures cost.
  string(JSON slowest GET "${report}" everyFrameProcessorMs max)
  if(extra)
    string(JSON slowest GET "${report}" drawListProcessorMs max)
  endif()
  if(DEFINED first AND NOT hash STREQUAL first)
    message(FATAL_ERROR "The same seed gave ${first} and then ${hash}")
  endif()
  set(first ${hash})
endforeach()
