# Build-time settings applied to every target once all folders have declared theirs, so a new
# folder, target or file gets them without an edit of its own (included last by the top
# CMakeLists).
#
# Unity builds (CMAKE_UNITY_BUILD, set by the dev preset): the sources of a target are compiled
# a batch at a time as one file. In the sanitizer build code generation of the inline and
# template functions each file instantiates is most of a file's compile time (parsing is a
# sixth), and a batch generates each of them once; precompiled headers only save the parsing.
# A batch must mean what its files mean alone, so a file stays out of its batch when it
#   - declares a file-local name another file of its target also declares (a redefinition, or
#     worse an overload that a neighbour's call would silently pick), or
#   - brings names in with a namespace-scope using-declaration or using-directive, which would
#     reach the files after it in the batch.
# A new clash shows as a compile error in the dev build; add the file here (or rename the
# file-local name) and say why.
set(QR_UNITY_OWN_FILE)

# Every target declared under a folder, its subfolders included.
function(qr_targets_under dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qr_targets_under("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(qr_apply_build_speed)
  qr_targets_under("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    # A sanitizer build's executables carry about a million relative relocations (the
    # sanitizers' metadata); as position-dependent executables they start in half the time,
    # which every one of the several hundred test processes pays.
    if(QR_SANITIZE AND type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -no-pie)
    endif()
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity)
      continue()
    endif()
    # A batched file is no longer the main file, so g++ would warn of its file-local types in
    # its classes as it does for headers.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE
                 OUTPUT_VARIABLE path)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}"
                 OUTPUT_VARIABLE relative)
      if(relative IN_LIST QR_UNITY_OWN_FILE)
        set_property(SOURCE "${path}" TARGET_DIRECTORY ${target}
                     PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
