# slot_score: the viewer's score and bar arithmetic; plain C++, no Qt.
add_library(slot_score STATIC
  ${CMAKE_CURRENT_LIST_DIR}/slot_score.cpp
)
target_link_libraries(slot_score PUBLIC platform_core)
