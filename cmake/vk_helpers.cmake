# vk_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [QT])
# A GoogleTest executable registered with CTest. Every test gets a timeout:
# a modal box that nobody answers must fail the run, not hang it.
function(vk_add_test)
  cmake_parse_arguments(T "QT" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Tests sit one folder beside the program folder; reach its libraries.
  set_target_properties(${T_NAME} PROPERTIES BUILD_RPATH "${VK_PROGRAM_DIR}")
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vk_test_support GTest::gtest GTest::gmock)
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Widgets Qt6::Test)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE VK_PROGRAM_DIR="${VK_PROGRAM_DIR}"
                                               VK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# vk_register_server(<library target> <ProgID>)
# Registers an in-process server library in the program folder's store as
# soon as it is linked, so the program creates its class by name at once.
# The registrations share one store file: they run one at a time.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS vk_registry=1)
function(vk_register_server target progid)
  add_dependencies(${target} vkregsvr)
  set_property(TARGET ${target} PROPERTY JOB_POOL_LINK vk_registry)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND vkregsvr --store ${VK_PROGRAM_DIR}/vkregistry.ini $<TARGET_FILE:${target}>
    COMMENT "Registering ${progid} in ${VK_PROGRAM_DIR}/vkregistry.ini"
    VERBATIM)
endfunction()
