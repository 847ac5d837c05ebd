# Installation: the window program goes into a folder of its own,
# <prefix>/share/garagiona, because its data file (Garagiona.txt), its settings
# (Garagiona.ini) and the exchange file (Garagiona.csv) live beside the
# executable. A clean rebuild or a reinstall replaces only the executable.
# <prefix>/bin/garagiona is a symbolic link to it; the program finds its
# folder through the link's target.

if(GARAGIONA_BUILD_WINDOW)
    install(TARGETS garagiona RUNTIME DESTINATION share/garagiona)
    install(CODE [[
        set(garagiona_bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
        file(MAKE_DIRECTORY "${garagiona_bin}")
        file(CREATE_LINK "../share/garagiona/garagiona" "${garagiona_bin}/garagiona" SYMBOLIC)
        message(STATUS "Installing: ${garagiona_bin}/garagiona -> ../share/garagiona/garagiona")
    ]])
endif()

install(TARGETS garagiona-cli RUNTIME DESTINATION bin)
