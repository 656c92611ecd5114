# The system-information import: the scan, the probe and the wait on a
# replaced clock and opener, the info area on the offscreen platform.
add_executable(system_report_tests system_report_test.cpp)
target_link_libraries(system_report_tests PRIVATE system_info platform_gui_testing test_support gui_script gui_test_main)
gtest_discover_tests(system_report_tests)
