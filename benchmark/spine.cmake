# The spine of zendaric: start-up with the fades, the "Verify" window, the
# main panel, the event loop, the runs with their workers and monitor.
target_sources(zendaric_app PRIVATE
  balloon_tooltip.cpp
  core_workers.cpp
  event_loop.cpp
  fades.cpp
  layered_window.cpp
  main_panel.cpp
  run_monitor.cpp
  run_sizes.cpp
  run_start.cpp
  run_state.cpp
  startup.cpp
  verify_window.cpp
  wait_labels.cpp
)
target_link_libraries(zendaric_app PUBLIC engine platform_gui system_info zendaric_pictures profile_core)

add_executable(zendaric main.cpp)
target_link_libraries(zendaric PRIVATE zendaric_app)
suite_program(zendaric)
