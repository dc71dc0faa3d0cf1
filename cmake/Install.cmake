# SPDX-License-Identifier: GPL-3.0-or-later
# Install layout, desktop integration and a quick local Debian package (CPack; debian/ holds
# the source package a distribution builds).
#
#   ${CMAKE_INSTALL_LIBDIR}/qvcalc/QvCalc                     the program
#   ${CMAKE_INSTALL_LIBDIR}/qvcalc/Documents.xml              a link to the catalogue: the
#                                                             program reads it from its own folder
#   <sysconfdir>/qvcalc/Documents.xml                         the catalogue, the administrator's
#                                                             to edit (/etc/qvcalc for /usr)
#   ${CMAKE_INSTALL_BINDIR}/qvcalc                            a relative link to the program
#   share/doc/qvcalc/                                         the sample catalogue, copyright,
#                                                             changelog
#   share/applications, share/metainfo, share/icons/hicolor   desktop integration
#   share/man/man1/qvcalc.1.gz                                the manual page

set(QVCALC_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/qvcalc)
set(QVCALC_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/qvcalc)
set(QVCALC_DATA ${PROJECT_SOURCE_DIR}/data)
set(QVCALC_STAGE ${PROJECT_BINARY_DIR}/install-stage)

install(TARGETS QvCalc RUNTIME DESTINATION ${QVCALC_INSTALL_DIR})

# The catalogue goes where the prefix given when installing (`cmake --install --prefix`) keeps
# its configuration, as GNUInstallDirs has it: /etc for /usr, /etc/opt/… for /opt/…, else
# <prefix>/etc. An edited catalogue already there is kept.
install(CODE "
  set(QVCALC_CATALOGUE \"${PROJECT_SOURCE_DIR}/src/resources/Documents.xml\")
  set(QVCALC_INSTALL_DIR \"${QVCALC_INSTALL_DIR}\")
  set(QVCALC_SYSCONFDIR \"${CMAKE_INSTALL_SYSCONFDIR}\")
  set(QVCALC_DOC_DIR \"${QVCALC_DOC_DIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallCatalogue.cmake\")")

# The launcher: a relative link, so that the installed tree can be moved as a whole (and a
# package's staging folder works). The program finds its folder through the link.
file(MAKE_DIRECTORY ${QVCALC_STAGE})
file(RELATIVE_PATH QVCALC_LAUNCHER_TARGET
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${QVCALC_INSTALL_DIR}/QvCalc)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  file(RELATIVE_PATH QVCALC_LAUNCHER_TARGET ${CMAKE_INSTALL_FULL_BINDIR} ${QVCALC_INSTALL_DIR}/QvCalc)
endif()
file(CREATE_LINK ${QVCALC_LAUNCHER_TARGET} ${QVCALC_STAGE}/qvcalc SYMBOLIC)
install(FILES ${QVCALC_STAGE}/qvcalc DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page and the changelog are installed compressed, without a time stamp, as the
# Debian policy asks. Both are made when the project is configured, and again when they change.
function(qvcalc_gzip source target)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${target} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
endfunction()
qvcalc_gzip(${QVCALC_DATA}/qvcalc.1 ${QVCALC_STAGE}/qvcalc.1.gz)
qvcalc_gzip(${QVCALC_DATA}/changelog ${QVCALC_STAGE}/changelog.gz)
install(FILES ${QVCALC_STAGE}/qvcalc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/Documents.xml ${QVCALC_DATA}/copyright
              ${QVCALC_STAGE}/changelog.gz
        DESTINATION ${QVCALC_DOC_DIR})

install(FILES ${QVCALC_DATA}/${QVCALC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${QVCALC_DATA}/${QVCALC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size ${QVCALC_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/src/resources/icons/qvcalc-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QVCALC_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/icons/qvcalc.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${QVCALC_APP_ID}.svg)

# A quick local Debian package: cpack -G DEB in the build folder. It is installed as into a
# DESTDIR, so that the catalogue lands in /etc, and the catalogue is a conffile.
if(PROJECT_IS_TOP_LEVEL)
  set(QVCALC_PACKAGE_MAINTAINER "Quorvex Document Calculator developers <qvcalc@quorvex.example>"
      CACHE STRING "The Maintainer field of the Debian package")
  set(CPACK_PACKAGE_NAME qvcalc)
  set(CPACK_PACKAGE_VENDOR Quorvex)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_CONTACT ${QVCALC_PACKAGE_MAINTAINER})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "document calculator for clinics")
  set(CPACK_PACKAGE_DESCRIPTION "\
The Quorvex Document Calculator tells a clinic how many documents it must
provide each month, per patient type. It reads its document catalogue,
/etc/qvcalc/Documents.xml, which the administrator edits; a wizard walks
through the patient types, and a summary report can be previewed, printed
and saved as PDF.")
  set(CPACK_GENERATOR DEB)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_INSTALL_PREFIX /usr)
  file(WRITE ${QVCALC_STAGE}/conffiles "/etc/qvcalc/Documents.xml\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${QVCALC_STAGE}/conffiles)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QVCALC_PACKAGE_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The stand-ins for the design's fonts.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
  # The source package (`cmake --build build --target package_source`): the tree as in the
  # repository, without build folders (build*/, the Debian build's obj-*/ and debian/qvcalc/
  # and the like), editor and VCS data.
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" QVCALC_SOURCE_REGEX "${PROJECT_SOURCE_DIR}")
  set(CPACK_SOURCE_GENERATOR TXZ)
  set(CPACK_SOURCE_PACKAGE_FILE_NAME qvcalc-${PROJECT_VERSION})
  set(CPACK_SOURCE_IGNORE_FILES
      "^${QVCALC_SOURCE_REGEX}/(build[^/]*|obj-[^/]*|\\.cache|\\.git|\\.svn|\\.hg|\\.bzr|\\.vscode|\\.idea)(/|$)"
      "^${QVCALC_SOURCE_REGEX}/debian/(\\.debhelper|qvcalc|qvcalc-dbgsym|tmp)(/|$)"
      "^${QVCALC_SOURCE_REGEX}/debian/(files|debhelper-build-stamp|[^/]*\\.substvars|[^/]*\\.debhelper\\.log)$"
      "/CMakeLists\\.txt\\.user$" "/compile_commands\\.json$" "~$" "\\.swp$" "/#[^/]*#$" "/\\.#")
  include(CPack)
endif()
