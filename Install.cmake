# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack -G DEB` makes of the same files.
include(GNUInstallDirs)

install(TARGETS ${CKT_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The run-time library goes where the installed cktfunc looks for it.
install(TARGETS cktdriver ARCHIVE DESTINATION ${CKT_LIBRARY_DIR})
install(FILES ${SRC}/stimulus/runtime/cktdriver.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ckt)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_PACKAGE_NAME cktcompiler)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "cktcompiler developers <cktcompiler@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "circuit description compiler to functional and event-driven C simulators")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The compilers run the host C compiler on what they write.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gcc, libc6-dev, libstdc++6, libgcc-s1")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # cktcompiler_VERSION_ARCH.deb
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
