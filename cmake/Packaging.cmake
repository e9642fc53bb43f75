# SPDX-License-Identifier: Apache-2.0
# Installation and the Debian package (scripts/package.sh runs cpack):
#   bin/tolvi, bin/tolvi-sandbox (and bin/tolvi-virtual-printer when built)
#   lib/tolvi/libtolvi_*.so          when tolvi's libraries are shared
#   share/tolvi/assets/...           pictures and fonts, found at run time
#                                    from <program folder>/../share/tolvi
#   share/applications, share/icons/hicolor, share/metainfo
#   share/doc/tolvi/copyright        the licences
include(GNUInstallDirs)
# Installing (and cpack) does not build everything first: scripts/package.sh
# builds the programs the package holds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TOLVI_APP_ID org.tolvi.Tolvi)
set(TOLVI_HOMEPAGE "https://tolvi.example.org/" CACHE STRING
  "Project web site named in the package and the AppStream metadata")

install(TARGETS tolvi tolvi-sandbox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A build with shared libraries (the scripts' own) carries them in a private
# folder that the programs find through their run path.
if(TOLVI_SHARED_LIBS)
  install(TARGETS tolvi_core tolvi_features tolvi_ui tolvi_app LIBRARY DESTINATION ${TOLVI_PRIVATE_LIBDIR})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src)
endif()
if(TARGET tolvi-virtual-printer)
  install(TARGETS tolvi-virtual-printer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvi/assets
  PATTERN LICENSES.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TOLVI_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/images/logo_without.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps RENAME ${TOLVI_APP_ID}.png)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TOLVI_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${TOLVI_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TOLVI_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/LICENSES.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME ASSET-LICENSES.md)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tolvi developers")
# The licence: Apache-2.0 for the programs and their artwork; the fonts keep
# their own (packaging/copyright, installed as /usr/share/doc/tolvi/copyright).
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "tolvi developers <maintainers@tolvi.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-of-sale client for restaurants")
set(CPACK_PACKAGE_DESCRIPTION
  "A cashier signs in against the restaurant's backend, sells dishes with their
options from a cached menu, takes cash or card, and issues invoices with VAT
and an e-invoice QR code, printed on a receipt printer. Arabic and English.
The package also holds tolvi-sandbox, a stand-in backend with a demo
restaurant for trying the program out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TOLVI_HOMEPAGE})
# Libraries the programs link come from dpkg-shlibdeps; these are loaded at
# run time or are data: Qt's platform plugins (xcb), the SQLite driver of
# the sandbox, libsecret that the credential store opens, fonts for Arabic.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6svg6, libqt6sql6-sqlite, libsecret-1-0, fonts-noto-core, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring, cups-client")
set(CPACK_STRIP_FILES ON)
include(CPack)
