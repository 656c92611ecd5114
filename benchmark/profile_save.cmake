target_sources(zendaric_app PRIVATE profile_save.cpp profile_view.cpp save_message.cpp)
target_link_libraries(zendaric_app PUBLIC profile_gui profile_core)
