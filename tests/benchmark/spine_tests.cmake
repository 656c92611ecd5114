# The spine of zendaric on Qt's offscreen platform: start-up, fades, layout,
# event loop and runs, with the clock and the program's end replaced.
add_executable(spine_tests
  spine_fixture.cpp
  fades_test.cpp
  layered_window_test.cpp
  layout_test.cpp
  poll_points_test.cpp
  event_loop_test.cpp
  runs_test.cpp
  startup_test.cpp
)
target_link_libraries(spine_tests PRIVATE zendaric_app zendaric_pictures platform_gui_testing test_support gui_script
                                          gui_test_main)
gtest_discover_tests(spine_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120)

add_test(NAME zendaric_smoke
  COMMAND ${SMOKE_TEST_SCRIPT} $<TARGET_FILE:zendaric> "Zendaric V3.1.0" ${CMAKE_BINARY_DIR}/zendaric.png 60
          $<TARGET_FILE:x11_window>)
set_tests_properties(zendaric_smoke PROPERTIES TIMEOUT 120)

# The same with a report that is a FIFO no one writes: start-up waits for the
# report to its limit (about 35 s), takes the FIFO as no report and goes on.
add_test(NAME zendaric_smoke_fifo_report
  COMMAND ${PROJECT_SOURCE_DIR}/tests/support/fifo_report_smoke.sh $<TARGET_FILE_DIR:zendaric> "Zendaric V3.1.0"
          ${CMAKE_BINARY_DIR}/zendaric_fifo_report.png 90 $<TARGET_FILE:x11_window>)
set_tests_properties(zendaric_smoke_fifo_report PROPERTIES TIMEOUT 150)
