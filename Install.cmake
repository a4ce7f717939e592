# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack -G DEB` makes of the same files.
install(TARGETS ${CKT_COMMANDS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The -n helpers are private to the compilers: their names are too generic
# for the command folder.
install(TARGETS ${CKT_HELPERS} RUNTIME DESTINATION ${CKT_HELPER_DIR})
# The vector generator and the fault-slice merge step, under names that say
# what they are.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/bench/event_vectors.py DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME ckt-random-vectors)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/merge_fault_slices.sh DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME ckt-merge-fault-slices)
# The default macro folder of -n (CADLIB overrides it).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/macros/ DESTINATION ${CKT_MACRO_DIR})
# The run-time library goes where the installed cktfunc looks for it.
install(TARGETS cktsignals ARCHIVE DESTINATION ${CKT_LIBRARY_DIR})
install(FILES ${SRC}/stimulus/runtime/cktsignals.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ckt)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/coverage_curve.py DESTINATION ${CMAKE_INSTALL_BINDIR}
  RENAME ckt-coverage-curve)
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
# ckt-coverage-curve is a Python program that draws with gnuplot.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3, gnuplot-nox")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # cktcompiler_VERSION_ARCH.deb
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
