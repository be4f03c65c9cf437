# Fails when a core source (a file directly inside a subsystem folder) includes a Qt Widgets or
# PrintSupport header.
file(GLOB core_files ${SRC}/app/*.* ${SRC}/color/*.* ${SRC}/harmony/*.* ${SRC}/files/*.* ${SRC}/online/*.*
     ${SRC}/tools/*.* ${SRC}/cli/*.*)
set(bad "")
foreach(f IN LISTS core_files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets|QtPrintSupport|Q(Widget|MainWindow|Dialog|Application|MessageBox|Menu|Label|PushButton|Printer)[>\"])")
    if(lines)
        list(APPEND bad "${f}: ${lines}")
    endif()
endforeach()
if(bad)
    message(FATAL_ERROR "Core code includes widget headers:\n${bad}")
endif()
