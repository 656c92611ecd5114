# The Save (name dialog, file, blink, failures) and the profile view on Qt's
# offscreen platform, with the clock and the program's end replaced; the
# profile files of the view through the real file dialog.
add_executable(profile_save_tests
  profile_window_fixture.cpp
  name_dialog_test.cpp
  save_test.cpp
  profile_view_test.cpp
  profile_files_test.cpp
)
target_link_libraries(profile_save_tests PRIVATE zendaric_app zendaric_pictures platform_gui_testing test_support gui_script
                                                 gui_test_main)
gtest_discover_tests(profile_save_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 60)
