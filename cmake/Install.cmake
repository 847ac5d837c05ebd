# Installation. Two layouts share one build:
#
# `cmake --install build --prefix ~/.local` (every component but "deb"): the
# window program goes into a folder of its own, <prefix>/share/garagiona, and
# can keep the user's files (Garagiona.txt, Garagiona.ini, Garagiona.csv)
# beside itself: that folder is also ~/.local/share/garagiona, the XDG data
# folder of a system-wide install (settings/data_folder.h). A clean rebuild or
# a reinstall replaces only the executable. <prefix>/bin/garagiona is a
# symbolic link to it; the program finds its folder through the link's target.
#
# A system package: the program is <prefix>/bin/garagiona and keeps the user's
# files in the XDG data folder. The Debian packages (debian/rules) configure
# with -DGARAGIONA_SYSTEM_PACKAGE=ON, which makes that the layout of the
# plain install that debhelper runs. Without it, the same files are in the
# component "deb" (EXCLUDE_FROM_ALL), which the quick CPack package takes
# along with the copyright file and the changelog (cmake/Package.cmake).
#
# Both: garagiona-cli in <prefix>/bin, the launcher entry
# <prefix>/share/applications/garagiona.desktop (its Exec line names the
# installed program by its absolute path), the icon in the hicolor theme as SVG
# and as PNGs of 16 to 256 pixels, the type of the data file for the desktop
# (share/mime/packages/garagiona.xml); the AppStream file and the manual pages
# (cmake/Package.cmake).

option(GARAGIONA_SYSTEM_PACKAGE
       "Install the window program as a system package does: <prefix>/bin/garagiona" OFF)

if(GARAGIONA_BUILD_WINDOW)
    if(GARAGIONA_SYSTEM_PACKAGE)
        install(TARGETS garagiona RUNTIME DESTINATION bin)
    else()
        install(TARGETS garagiona RUNTIME DESTINATION share/garagiona COMPONENT local)
        install(CODE [[
            set(garagiona_bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
            file(MAKE_DIRECTORY "${garagiona_bin}")
            file(CREATE_LINK "../share/garagiona/garagiona" "${garagiona_bin}/garagiona" SYMBOLIC)
            message(STATUS "Installing: ${garagiona_bin}/garagiona -> ../share/garagiona/garagiona")
            # Listed in install_manifest.txt like the files, for uninstalling.
            list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${garagiona_bin}/garagiona")
        ]] COMPONENT local)
        install(TARGETS garagiona RUNTIME DESTINATION bin COMPONENT deb EXCLUDE_FROM_ALL)
    endif()

    # The PNG icons are painted by the program's own icon code at build time,
    # with Qt's offscreen platform (no display needed).
    set(garagiona_icon_sizes 16 32 48 64 128 256)
    set(garagiona_icon_dir "${CMAKE_CURRENT_BINARY_DIR}/icons")
    set(garagiona_icon_pngs "")
    foreach(size IN LISTS garagiona_icon_sizes)
        list(APPEND garagiona_icon_pngs "${garagiona_icon_dir}/garagiona-${size}.png")
    endforeach()
    add_executable(garagiona-icon-pngs tools/icon_pngs.cpp)
    target_link_libraries(garagiona-icon-pngs PRIVATE garagiona_window garagiona_warnings)
    add_custom_command(
        OUTPUT ${garagiona_icon_pngs}
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${garagiona_icon_dir}"
        COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                "$<TARGET_FILE:garagiona-icon-pngs>" "${garagiona_icon_dir}"
        DEPENDS garagiona-icon-pngs
        COMMENT "Painting the icon as PNG files")
    add_custom_target(garagiona_icons ALL DEPENDS ${garagiona_icon_pngs})

    foreach(size IN LISTS garagiona_icon_sizes)
        install(FILES "${garagiona_icon_dir}/garagiona-${size}.png"
                DESTINATION "share/icons/hicolor/${size}x${size}/apps" RENAME garagiona.png)
    endforeach()
    install(FILES res/garagiona.svg DESTINATION share/icons/hicolor/scalable/apps)

    # The type of the data file. A package leaves the MIME database to dpkg's
    # trigger; a plain install (~/.local) updates it here, where the tool is.
    install(FILES res/garagiona-mime.xml DESTINATION share/mime/packages RENAME garagiona.xml)
    install(CODE [[
        find_program(garagiona_update_mime update-mime-database)
        if("$ENV{DESTDIR}" STREQUAL "" AND garagiona_update_mime)
            execute_process(COMMAND "${garagiona_update_mime}" "${CMAKE_INSTALL_PREFIX}/share/mime"
                            RESULT_VARIABLE garagiona_result OUTPUT_QUIET ERROR_QUIET)
        endif()
    ]])

    # The launcher entry is made at install time, so that its Exec line names
    # the prefix given to `cmake --install --prefix` as well as the configured one.
    install(CODE "set(garagiona_desktop_in \"${CMAKE_CURRENT_SOURCE_DIR}/res/garagiona.desktop.in\")"
            ALL_COMPONENTS)
    set(garagiona_desktop_code [[
        set(garagiona_exe "${CMAKE_INSTALL_PREFIX}/${garagiona_exe_in_prefix}")
        # Exec quoting of the desktop entry format: inside double quotes the
        # characters " ` $ \ take a backslash, which the string escaping of
        # the file doubles; a literal % is written %%.
        string(REPLACE "\\" "\\\\\\\\" garagiona_exec "${garagiona_exe}")
        string(REGEX REPLACE "([\"`$])" "\\\\\\\\\\1" garagiona_exec "${garagiona_exec}")
        string(REPLACE "%" "%%" garagiona_exec "${garagiona_exec}")
        if(garagiona_exec MATCHES "^[A-Za-z0-9/._+-]+$")
            set(GARAGIONA_DESKTOP_EXEC "${garagiona_exec}")
        else()
            set(GARAGIONA_DESKTOP_EXEC "\"${garagiona_exec}\"")
        endif()
        set(garagiona_apps "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications")
        message(STATUS "Installing: ${garagiona_apps}/garagiona.desktop")
        configure_file("${garagiona_desktop_in}" "${garagiona_apps}/garagiona.desktop" @ONLY)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${garagiona_apps}/garagiona.desktop")

        # Tell the desktop about the new entry and icon where the tools exist;
        # a staged install (DESTDIR) leaves this to the package manager.
        if("$ENV{DESTDIR}" STREQUAL "")
            find_program(garagiona_validate desktop-file-validate)
            if(garagiona_validate)
                execute_process(COMMAND "${garagiona_validate}" "${garagiona_apps}/garagiona.desktop"
                                RESULT_VARIABLE garagiona_result)
                if(NOT garagiona_result EQUAL 0)
                    message(WARNING "desktop-file-validate found faults in garagiona.desktop")
                endif()
            endif()
            find_program(garagiona_update_db update-desktop-database)
            if(garagiona_update_db)
                execute_process(COMMAND "${garagiona_update_db}" -q "${garagiona_apps}"
                                RESULT_VARIABLE garagiona_result ERROR_QUIET)
            endif()
            # Only a theme folder with its index gets a cache; elsewhere (the
            # user's ~/.local/share/icons) desktops read the folder itself,
            # and a newer folder time tells them to look again.
            set(garagiona_hicolor "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor")
            find_program(garagiona_update_icons gtk-update-icon-cache)
            if(garagiona_update_icons AND EXISTS "${garagiona_hicolor}/index.theme")
                execute_process(COMMAND "${garagiona_update_icons}" -q -f "${garagiona_hicolor}"
                                RESULT_VARIABLE garagiona_result ERROR_QUIET)
            else()
                file(TOUCH_NOCREATE "${garagiona_hicolor}")
            endif()
        endif()
    ]])
    if(GARAGIONA_SYSTEM_PACKAGE)
        install(CODE "set(garagiona_exe_in_prefix bin/garagiona)")
        install(CODE "${garagiona_desktop_code}")
    else()
        install(CODE "set(garagiona_exe_in_prefix share/garagiona/garagiona)" COMPONENT local)
        install(CODE "${garagiona_desktop_code}" COMPONENT local)
        install(CODE "set(garagiona_exe_in_prefix bin/garagiona)" COMPONENT deb EXCLUDE_FROM_ALL)
        install(CODE "${garagiona_desktop_code}" COMPONENT deb EXCLUDE_FROM_ALL)
    endif()
endif()

install(TARGETS garagiona-cli RUNTIME DESTINATION bin)
