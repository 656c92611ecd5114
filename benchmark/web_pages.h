#pragma once
// The maker's three web pages and the info area's (empty) action.

#include <string>

/// Full addresses of the update page and of the product page.
std::string update_page_address();
std::string product_page_address();

void open_publish_page();
void on_info_area_action();
