#include "ShellPages.h"

#include "Application/SideMenuViewController.h"
#include "Lib/SessionCache.h"
#include "platform/ui/Window.h"

#include <QJsonObject>

namespace shellpages {

void sideMenu(ui::Window& window) {
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.setBootstrapModel(ferrolin::BootstrapModel(true));
    session.setProgram(
        ferrolin::Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                                {u"default_content_channel_id"_qs, u"1001"_qs},
                                                {u"slug"_qs, u"northwind"_qs},
                                                {u"name"_qs, u"Northwind Traders"_qs}}));
    window.setRootViewController(std::make_shared<ferrolin::SideMenuViewController>());
}

} // namespace shellpages
