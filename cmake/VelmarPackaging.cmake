# The Debian package (cpack -G DEB in the build folder): everything the install
# rules put under the prefix. dpkg-shlibdeps finds the library packages the
# program links; the fonts the board is drawn with show in no link, so they are
# named by hand. Included after every install rule of the project.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmar developers")
# A reserved domain: the project has no mail address of its own yet.
set(CPACK_PACKAGE_CONTACT "The Velmar developers <developers@velmar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "n-queens puzzle for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmar is the n-queens puzzle: place n queens on an n by n board, n from 3
to 16, so that none can capture another. The board shows the attacked
squares, colours its grid by the state of the position and names the first
conflict in the status bar. It can count every completion of a position and
let the player step through them. Several boards can be open at once and
printed.")

# Debian takes 1.0.0.1 as it stands: digits and dots, and no revision since the
# package is made here, not by a distribution.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# As a distribution would: the debugging symbols stay in the build folder.
set(CPACK_STRIP_FILES ON)

include(CPack)
