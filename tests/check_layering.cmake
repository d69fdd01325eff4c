# Fails when a file outside src/app includes Qt Widgets, or when a file
# includes a folder that stands above its own in the order below.
#
# The folders from the bottom up: a folder may include itself and every
# folder listed before it, never one listed after it.  A new folder must be
# placed here, or the check fails for its files.  An entry may name a
# sub-folder (plans/opening): its files form a layer of their own, above
# the rest of their folder.
set(order platform core selection catalog articles room materials accessories plans editing views output
          plans/opening undo shell app)

# The layer of a path below src/: the longest entry of the order it lies in.
function(layer_of path out)
  set(best "")
  foreach(entry ${order})
    string(FIND "${path}/" "${entry}/" at)
    string(LENGTH "${entry}" n)
    string(LENGTH "${best}" bn)
    if(at EQUAL 0 AND n GREATER bn)
      set(best "${entry}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()
file(GLOB_RECURSE sources "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp")
set(problems "")
foreach(f ${sources})
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  get_filename_component(dir "${rel}" DIRECTORY)
  layer_of("${dir}" folder)
  list(FIND order "${folder}" rank)
  if(rank LESS 0)
    list(APPEND problems "${rel}: folder ${dir} has no place in the layer order")
    continue()
  endif()
  file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(NOT folder STREQUAL "app")
      if(line MATCHES "QtWidgets|QtOpenGLWidgets|<Q(Application|Widget|MainWindow|Dialog|MessageBox|PushButton|Label|OpenGLWidget|FileDialog|Menu|MenuBar|Action|TreeWidget|TreeView|ComboBox|SpinBox|CheckBox|RadioButton|Slider|ScrollBar|LineEdit|ProgressBar|Frame|Splitter|StatusBar|ToolButton|AbstractButton|PrintPreviewWidget|PrintDialog|InputDialog|TextBrowser)>")
        list(APPEND problems "${rel}: ${line}")
      endif()
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*\"(\\.\\./)*([a-z_/]+)/[^/\"]+\"")
      layer_of("${CMAKE_MATCH_2}" target)
      list(FIND order "${target}" targetRank)
      if(targetRank GREATER rank)
        list(APPEND problems "${rel}: ${line} (${folder} stands below ${target})")
      endif()
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layering violations:\n  ${text}")
endif()
list(LENGTH sources n)
message(STATUS "layering: ${n} files checked, no violations")
