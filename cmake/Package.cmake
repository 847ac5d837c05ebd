# The manual pages, the AppStream file and the Debian package.
#
#   cmake --build build && cd build && cpack -G DEB     (scripts/package.sh does it and checks it)
#
# makes build/garagiona_<version>_amd64.deb from the release build: the files
# of the components "Unspecified" (garagiona-cli, icons, manual pages,
# AppStream file) and "deb" (/usr/bin/garagiona, its launcher entry, the
# copyright file and the changelog), cmake/Install.cmake. Its dependencies are
# computed by dpkg-shlibdeps from the programs' libraries.

if(NOT GARAGIONA_BUILD_WINDOW)
    return()
endif()

# Where the project is published and under which licence: the package's
# copyright file (packaging/copyright) says the same.
set(GARAGIONA_HOMEPAGE "https://garagiona.example.org")
set(GARAGIONA_APPSTREAM_ID "org.example.garagiona")
set(GARAGIONA_LICENSE "GPL-3.0-or-later")
set(GARAGIONA_MAINTAINER "GARAGIONA developers <garagiona@example.org>")

# Debian wants manual pages and changelogs compressed, without a time stamp
# in the gzip header (gzip -n), so that builds are reproducible. They are made
# when the build is configured, so every install finds them; a change to a
# source configures the build again.
set(garagiona_pack_dir "${CMAKE_CURRENT_BINARY_DIR}/packaging")
configure_file(packaging/changelog.in "${garagiona_pack_dir}/changelog" @ONLY)
file(MAKE_DIRECTORY "${garagiona_pack_dir}/gz")
foreach(source docs/man/garagiona.1 docs/man/garagiona-cli.1 "${garagiona_pack_dir}/changelog")
    get_filename_component(name "${source}" NAME)
    get_filename_component(source "${source}" ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${garagiona_pack_dir}/gz/${name}.gz"
                    RESULT_VARIABLE gzip_result)
    if(NOT gzip_result EQUAL 0)
        message(FATAL_ERROR "gzip ${source}: ${gzip_result}")
    endif()
endforeach()

install(FILES "${garagiona_pack_dir}/gz/garagiona.1.gz" "${garagiona_pack_dir}/gz/garagiona-cli.1.gz"
        DESTINATION share/man/man1)
configure_file(res/garagiona.metainfo.xml.in
               "${garagiona_pack_dir}/${GARAGIONA_APPSTREAM_ID}.metainfo.xml" @ONLY)
install(FILES "${garagiona_pack_dir}/${GARAGIONA_APPSTREAM_ID}.metainfo.xml"
        DESTINATION share/metainfo)
install(FILES packaging/copyright "${garagiona_pack_dir}/gz/changelog.gz"
        DESTINATION share/doc/garagiona COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME garagiona)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "GARAGIONA developers")
set(CPACK_PACKAGE_CONTACT "${GARAGIONA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "register of motor vehicles and of what they cost")
set(CPACK_PACKAGE_DESCRIPTION
    "GARAGIONA keeps a register of motor vehicles and of their expenses: road
tax, inspection, insurance, maintenance and fuel. It computes fuel economy,
the spending per category, per year and in total, the cost per kilometre and
per day, lists the coming deadlines, and exports the whole register to a
semicolon file for spreadsheets. Its window is in Italian.
.
garagiona-cli reads and writes the same files from the command line.")
# One package of the listed components; the ~/.local layout (component
# "local") stays out of it.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified deb)
# Installed with DESTDIR into the staging folder and the prefix /usr, so the
# launcher entry names /usr/bin/garagiona and the install leaves the desktop's
# caches to dpkg's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GARAGIONA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not seen by dpkg-shlibdeps: Qt's platform plugins (xcb, wayland) are loaded
# at run time, and without one the window cannot open. The Italian "Sì"/"No"
# of the message boxes and the casual face of the lists are nice to have.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-comic-neue, fonts-dejavu-core")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
