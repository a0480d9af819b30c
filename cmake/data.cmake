# Program data: the help text HELP.TXT and the information windows, built from
# the readable sources in data/ by winmake into share/chanwise of the build
# folder, which is where the program looks beside its binary (build/chanwise ->
# build/share/chanwise). Part of the default build.
set(CHANWISE_DATA_OUT ${CMAKE_BINARY_DIR}/share/chanwise)

# Window file name, then its source in data/windows.
set(chanwise_windows
  mhz.win         band_info.txt
  SYSINFO.win     system_info.txt
  Sysinfo.win     corvane_info.txt
  CGinfo.win      call_guard_info.txt)

set(chanwise_data_files)
if(TARGET winmake)
  list(LENGTH chanwise_windows n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET chanwise_windows ${i} win)
    list(GET chanwise_windows ${j} src)
    add_custom_command(
      OUTPUT ${CHANWISE_DATA_OUT}/${win}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CHANWISE_DATA_OUT}
      COMMAND winmake ${CMAKE_SOURCE_DIR}/data/windows/${src} ${CHANWISE_DATA_OUT}/${win}
      DEPENDS winmake ${CMAKE_SOURCE_DIR}/data/windows/${src}
      COMMENT "Window file ${win}"
      VERBATIM)
    list(APPEND chanwise_data_files ${CHANWISE_DATA_OUT}/${win})
  endforeach()
endif()

add_custom_command(
  OUTPUT ${CHANWISE_DATA_OUT}/HELP.TXT
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CHANWISE_DATA_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/HELP.TXT ${CHANWISE_DATA_OUT}/HELP.TXT
  DEPENDS ${CMAKE_SOURCE_DIR}/data/HELP.TXT
  VERBATIM)
list(APPEND chanwise_data_files ${CHANWISE_DATA_OUT}/HELP.TXT)

add_custom_target(chanwise_data ALL DEPENDS ${chanwise_data_files})
install(FILES ${chanwise_data_files} DESTINATION share/chanwise)
