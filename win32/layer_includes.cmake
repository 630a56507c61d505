# cmake -DROOT=<source dir> -P layer_includes.cmake
# Fails when a file includes a header of a layer it may not see, or the model one of the shell.
# Each folder lists what it may include besides itself.

set(allowed_base "")
set(allowed_gdi base)
set(allowed_display base)
set(allowed_user base gdi display)
set(allowed_controls base gdi display user)
set(allowed_system base gdi display user controls)
set(allowed_testing base gdi display user controls system)
set(allowed_model "")

set(checked win32/base win32/gdi win32/display win32/user win32/controls win32/system
            win32/testing model)
set(failures "")
foreach(folder ${checked})
  get_filename_component(layer ${folder} NAME)
  set(may ${layer} ${allowed_${layer}})
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"(win32|model|shell|tools)/")
    foreach(line ${includes})
      # win32/<layer>/... names a layer; model/..., shell/..., tools/... name themselves.
      string(REGEX REPLACE "^#include \"win32/([a-z0-9_]+)/.*" "\\1" target "${line}")
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${target}")
      list(FIND may ${target} found)
      if(found EQUAL -1)
        file(RELATIVE_PATH name ${ROOT} ${file})
        string(APPEND failures "  ${name}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "includes that run up the layers:\n${failures}")
endif()
