# Installation and the exported package: find_package(Kx CONFIG) gives Kx::core, Kx::extra,
# Kx::zelctl, Kx::platform, Kx::launcher and the launcher Kx::kxrun, with kx_add_program,
# kx_install_program and kx_add_resources.
include(CMakePackageConfigHelpers)

install(TARGETS kxplatform kxlauncher kxzelctl kxcore kxextra EXPORT KxTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${KX_INSTALL_INCLUDEDIR})
install(TARGETS kxrc kxrun EXPORT KxTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT KxTargets NAMESPACE Kx:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kx)

configure_package_config_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/KxConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/KxConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kx)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KxConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/KxConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/KxConfigVersion.cmake
    ${CMAKE_CURRENT_SOURCE_DIR}/cmake/KxResources.cmake
    ${CMAKE_CURRENT_SOURCE_DIR}/cmake/KxPrograms.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kx)
