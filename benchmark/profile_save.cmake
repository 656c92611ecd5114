target_sources(zendaric_app PRIVATE profile_save.cpp profile_view.cpp)
