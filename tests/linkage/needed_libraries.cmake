# The libraries only the charts, the printing and the pictures use are loaded
# with the graphics module, on first use: the program names none of them
# among the libraries it needs (readelf -d, NEEDED), the module all three.
#   cmake -DPROGRAM=garagiona -DMODULE=libgaragiona-graphics.so -P needed_libraries.cmake

cmake_minimum_required(VERSION 3.25)

function(needed_libraries file out)
    execute_process(COMMAND readelf -d "${file}" OUTPUT_VARIABLE dynamic
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "readelf -d ${file} ended with ${result}")
    endif()
    # " 0x0000000000000001 (NEEDED)   Shared library: [libQt6Widgets.so.6]"
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" lines "${dynamic}")
    set(names "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ".*\\[([^]]*)\\]$" "\\1" name "${line}")
        list(APPEND names "${name}")
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

set(graphics_libraries libQt6Charts.so.6 libQt6PrintSupport.so.6 libQt6Svg.so.6)

needed_libraries("${PROGRAM}" program_needs)
# The window's own library is there: the list was read.
if(NOT "libQt6Widgets.so.6" IN_LIST program_needs)
    message(FATAL_ERROR "${PROGRAM} needs no libQt6Widgets.so.6: ${program_needs}")
endif()
foreach(library IN LISTS graphics_libraries)
    if(library IN_LIST program_needs)
        message(FATAL_ERROR "${PROGRAM} needs ${library} at start: ${program_needs}")
    endif()
endforeach()

needed_libraries("${MODULE}" module_needs)
foreach(library IN LISTS graphics_libraries)
    if(NOT library IN_LIST module_needs)
        message(FATAL_ERROR "${MODULE} does not need ${library}: ${module_needs}")
    endif()
endforeach()
