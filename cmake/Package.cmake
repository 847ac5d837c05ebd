# The manual pages, the AppStream file and the quick local Debian package.
#
#   cmake --build build && cd build && cpack -G DEB     (scripts/package.sh does it and checks it)
#
# makes build/garagiona_<version>_amd64.deb from the release build: the files
# of the components "Unspecified" (garagiona-cli, icons, the type of the data
# file, manual pages, AppStream file) and "deb" (/usr/bin/garagiona, its
# launcher entry, the copyright file and the changelog), cmake/Install.cmake.
# Its dependencies are computed by dpkg-shlibdeps from the programs'
# libraries. The packages for the archive, garagiona and garagiona-cli apart,
# are built by dpkg-buildpackage from debian/, with the same install rules.

if(NOT GARAGIONA_BUILD_WINDOW)
    return()
endif()

# What a release is and where the project lives, each said once:
# - the maintainer's address and the homepage: the Maintainer and Homepage
#   lines of debian/control. The AppStream id is the homepage's host name
#   turned around (garagiona.example.org: org.example.garagiona), as AppStream
#   asks, with ".garagiona" added when the host does not already end the id.
# - the version and the date of the release: the newest entry of
#   debian/changelog; its version must be the project's (CMakeLists.txt).
set(garagiona_control "${CMAKE_CURRENT_SOURCE_DIR}/debian/control")
set(garagiona_changelog "${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${garagiona_control}" "${garagiona_changelog}")

file(STRINGS "${garagiona_control}" garagiona_fields REGEX "^(Maintainer|Homepage):")
foreach(field IN LISTS garagiona_fields)
    if(field MATCHES "^Maintainer:[ \t]*(.*[^ \t])[ \t]*$")
        set(GARAGIONA_MAINTAINER "${CMAKE_MATCH_1}")
    elseif(field MATCHES "^Homepage:[ \t]*(.*[^ \t])[ \t]*$")
        set(GARAGIONA_HOMEPAGE "${CMAKE_MATCH_1}")
    endif()
endforeach()
if(NOT GARAGIONA_HOMEPAGE MATCHES "^https?://(www\\.)?([A-Za-z0-9.-]+)" OR NOT GARAGIONA_MAINTAINER)
    message(FATAL_ERROR "debian/control: no Maintainer, or no Homepage of the form https://host/...")
endif()
string(TOLOWER "${CMAKE_MATCH_2}" garagiona_host)
string(REPLACE "-" "_" garagiona_host "${garagiona_host}")
string(REPLACE "." ";" garagiona_labels "${garagiona_host}")
list(REVERSE garagiona_labels)
list(GET garagiona_labels -1 garagiona_last_label)
if(NOT garagiona_last_label STREQUAL "garagiona")
    list(APPEND garagiona_labels garagiona)
endif()
list(JOIN garagiona_labels "." GARAGIONA_APPSTREAM_ID)

file(STRINGS "${garagiona_changelog}" garagiona_changelog_lines REGEX "^[a-z0-9]| -- ")
list(GET garagiona_changelog_lines 0 garagiona_entry)
if(NOT garagiona_entry MATCHES "^garagiona \\(([^)]+)\\)")
    message(FATAL_ERROR "debian/changelog: the first line names no version: ${garagiona_entry}")
endif()
set(garagiona_changelog_version "${CMAKE_MATCH_1}")
if(NOT garagiona_changelog_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog: the newest entry is version ${garagiona_changelog_version}, "
                        "the project is version ${PROJECT_VERSION}: add an entry for this release")
endif()
list(GET garagiona_changelog_lines 1 garagiona_trailer)
if(NOT garagiona_trailer MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: no date in the newest entry's last line: ${garagiona_trailer}")
endif()
set(garagiona_day "${CMAKE_MATCH_1}")
set(garagiona_year "${CMAKE_MATCH_3}")
set(garagiona_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND garagiona_months "${CMAKE_MATCH_2}" garagiona_month)
math(EXPR garagiona_month "${garagiona_month} + 1")
foreach(part garagiona_month garagiona_day)
    string(LENGTH "${${part}}" length)
    if(length EQUAL 1)
        string(PREPEND ${part} 0)
    endif()
endforeach()
set(GARAGIONA_RELEASE_DATE "${garagiona_year}-${garagiona_month}-${garagiona_day}")
set(GARAGIONA_LICENSE "GPL-3.0-or-later")

# Debian wants manual pages and changelogs compressed, without a time stamp
# in the gzip header (gzip -n), so that builds are reproducible. They are made
# when the build is configured, so every install finds them; a change to a
# source, or a new translated page in docs/man/<language>/, configures the
# build again.
set(garagiona_pack_dir "${CMAKE_CURRENT_BINARY_DIR}/packaging")
file(REMOVE_RECURSE "${garagiona_pack_dir}/gz")
file(GLOB garagiona_translated_pages CONFIGURE_DEPENDS
     RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/docs/man" docs/man/*/*.1)
foreach(page docs/man/garagiona.1 docs/man/garagiona-cli.1 debian/changelog
             ${garagiona_translated_pages})
    get_filename_component(name "${page}" NAME)
    get_filename_component(language "${page}" DIRECTORY)
    if(page MATCHES "^(docs|debian)/")
        set(language "")
    else()
        set(page "docs/man/${page}")
    endif()
    get_filename_component(source "${page}" ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(MAKE_DIRECTORY "${garagiona_pack_dir}/gz/${language}")
    execute_process(COMMAND gzip -9n -c "${source}"
                    OUTPUT_FILE "${garagiona_pack_dir}/gz/${language}/${name}.gz"
                    RESULT_VARIABLE gzip_result)
    if(NOT gzip_result EQUAL 0)
        message(FATAL_ERROR "gzip ${source}: ${gzip_result}")
    endif()
    if(name MATCHES "\\.1$")
        if(language)
            set(man_dir "share/man/${language}/man1")
        else()
            set(man_dir share/man/man1)
        endif()
        install(FILES "${garagiona_pack_dir}/gz/${language}/${name}.gz" DESTINATION "${man_dir}")
    endif()
endforeach()

configure_file(res/garagiona.metainfo.xml.in
               "${garagiona_pack_dir}/${GARAGIONA_APPSTREAM_ID}.metainfo.xml" @ONLY)
install(FILES "${garagiona_pack_dir}/${GARAGIONA_APPSTREAM_ID}.metainfo.xml"
        DESTINATION share/metainfo)
# debhelper installs these two itself (dh_installdocs, dh_installchangelogs).
install(FILES debian/copyright "${garagiona_pack_dir}/gz/changelog.gz"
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
# As debian/control says: Qt's own dialogs (colour, font, printing) in
# Italian; the casual face of the lists and a sans face are nice to have.
# This one package also holds garagiona-cli, which the archive's packages
# ship apart, so it takes that package's place.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_PROVIDES "garagiona-cli")
set(CPACK_DEBIAN_PACKAGE_CONFLICTS "garagiona-cli")
set(CPACK_DEBIAN_PACKAGE_REPLACES "garagiona-cli")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
