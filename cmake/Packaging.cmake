# The Debian package: `cpack -G DEB` in a build folder. Included last, after
# every install rule. Library dependencies come from dpkg-shlibdeps reading
# the installed binaries; only what is loaded without linking is listed here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wristsports)
set(CPACK_PACKAGE_VENDOR "Brenlow")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Six sports played by touch, keys or a smartwatch")
# Lines of at most 80 characters, as Debian's control files want them.
set(CPACK_PACKAGE_DESCRIPTION "Running, tennis, boxing, baseball, bowling and golf, played with the mouse
as a finger, with keys or a gamepad, or by moving the arm that wears a
smartwatch. While a sport runs the game estimates active time and calories;
the records screen banks them per day and draws them as bar graphs.")
set(WS_PACKAGE_MAINTAINER "The Wristsports developers <developers@wristsports.org>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${WS_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
# Installed under DESTDIR with the real prefix (/usr), so what the install
# writes about itself (the menu entry's Exec) names the real place.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision of this packaging (packaging/changelog's first entry).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What is opened at run time rather than linked: the canvas's fonts, by
# path, and the GL library SDL loads when it makes the window's context.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-nanum, libgl1")

include(CPack)
