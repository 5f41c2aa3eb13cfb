# Installs what find_package(KQ) reads. The libraries themselves are installed by kq_add_library.

include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/KQ)
configure_file(${CMAKE_CURRENT_LIST_DIR}/KQConfig.cmake.in KQConfig.cmake @ONLY)
write_basic_package_version_file(KQConfigVersion.cmake COMPATIBILITY SameMajorVersion)

install(EXPORT KQTargets NAMESPACE KQ:: DESTINATION ${package_dir})
install(FILES ${PROJECT_BINARY_DIR}/KQConfig.cmake ${PROJECT_BINARY_DIR}/KQConfigVersion.cmake
        DESTINATION ${package_dir})
