# system_info: the import of the reporter's "data/system.zorq" at start-up.
add_library(system_info STATIC system_report.cpp)
target_include_directories(system_info PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(system_info PUBLIC sysinfo platform_core platform_gui)
