# sysinfo_table: the 13 items' labels and captions, shared by the import, the
# reporter zorq5.exe and the profile detail layout.
add_library(sysinfo_table INTERFACE)
target_include_directories(sysinfo_table INTERFACE ${PROJECT_SOURCE_DIR})

# system_info: the import of the reporter's "data/system.zorq" at start-up.
add_library(system_info STATIC system_report.cpp)
target_include_directories(system_info PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(system_info PUBLIC sysinfo_table platform_core platform_gui)
