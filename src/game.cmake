# The program's units (everything but the entry point), built once and shared by the program and the tests.
file(GLOB KVO_GAME_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/app/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/results/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/games/*/*.cpp)
list(REMOVE_ITEM KVO_GAME_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp)
add_library(kvo_game STATIC ${KVO_GAME_SOURCES})
target_include_directories(kvo_game PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(kvo_game PUBLIC tk_core kvo_content kvo_rules kvo_settings PRIVATE PkgConfig::INIH ${CMAKE_DL_LIBS})

add_executable(kvorana app/main.cpp)
target_link_libraries(kvorana PRIVATE kvo_game tk_sdl)
target_compile_definitions(kvorana PRIVATE KVORANA_VERSION="${PROJECT_VERSION}")
set_target_properties(kvorana PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
