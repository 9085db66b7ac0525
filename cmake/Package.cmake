# `cpack` in a build folder makes the Debian package gulliver_<version>_<arch>.deb (./package.sh
# builds one from scratch). The libraries it needs are read from the programs by dpkg-shlibdeps;
# the font, the GL driver and SDL's GL libraries (GLX for X11, EGL for Wayland and the offscreen
# driver) are loaded at run time, so no linked library names them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gulliver)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "The Gulliver developers <gulliver@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D race game: grow and shrink your runner to reach the chest")
set(CPACK_PACKAGE_DESCRIPTION "The runner runs by itself down a straight road; the only control is its size,
set with a horizontal drag anywhere on the screen. A big runner breaks walls,
throws cars over its head and runs faster; a runner that is too big collapses
the bridges under it. Reach the treasure chest first to win.

Also gulliver-sim, which plays the game headless and reports what happened.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libgl1, libegl1")
# The rating popup hands the store page to xdg-open; without it the popup says it cannot.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
