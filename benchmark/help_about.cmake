target_sources(zendaric_app PRIVATE help_about.cpp web_pages.cpp)
target_link_libraries(zendaric_app PUBLIC platform_gui)
