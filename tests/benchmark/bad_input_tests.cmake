# Bad outside input to the system-information import: damaged and oversized
# reports, a report that is no regular file, and a reporter that is missing,
# not executable or failing.
add_executable(benchmark_bad_input_tests bad_input_test.cpp special_report_test.cpp)
target_link_libraries(benchmark_bad_input_tests PRIVATE
  zendaric_app gui_test_main test_support gui_script)
gtest_discover_tests(benchmark_bad_input_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120)
