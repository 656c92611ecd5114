# Help, About and the web pages on the offscreen platform.
add_executable(help_about_tests help_about_test.cpp)
target_link_libraries(help_about_tests PRIVATE zendaric_app platform_gui_testing test_support gui_script gui_test_main)
gtest_discover_tests(help_about_tests PROPERTIES TIMEOUT 60)
