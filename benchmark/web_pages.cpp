/*
 * Joins each relative page path onto the one site root; the publish page is opened here, while the
 * update and product addresses are returned to callers.
 */
#include "benchmark/web_pages.h"

#include "platform/shell.h"

namespace {

// The maker's site, on a domain reserved for examples.
constexpr const char* maker_site = "http://www.zendaric.example/";

constexpr const char* publish_page = "zd_online.html";
constexpr const char* update_page = "webzdrc/update.htm";
constexpr const char* product_page = "zendaric_eng.htm";

std::string page_address(const char* path)
{
    return std::string(maker_site) + path;
}

} // namespace

std::string update_page_address()
{
    return page_address(update_page);
}

std::string product_page_address()
{
    return page_address(product_page);
}

void open_publish_page()
{
    open_url(page_address(publish_page));
}

void on_info_area_action() {}
