// A member who is signed out finds the seeded organisations by e-mail and picks one, reaching its
// sign-in.
#pragma once

#include "tests/journeys/JourneyTest.h"

#include "Modules/Login/ZRLoginLandingScreenController.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "Modules/Multitenant/LandingViewController.h"
#include "Modules/Multitenant/ProgramsFinderViewController.h"
#include "Modules/Multitenant/ProgramsList/ProgramsListViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/Tap.h"
#include "tools/test-service/ServiceUrl.h"

#include <QApplication>
#include <QTest>

namespace journeys {

class SignedOutJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        // The organisations the service offers a signed-out app: the seeded one alone.
        const std::string northwind =
            testservice::ServiceUrl::seededFile("api/v2/programs/101.json", service().baseUrl());
        service().route("GET", "/api/v2/programs",
                        [northwind](const testservice::RecordedRequest&) {
                            testservice::Response response;
                            response.body = northwind;
                            return response;
                        });
    }
    ferrolin::ZRLoginLandingScreenController* landing() const {
        auto* module = shownController<ferrolin::ZRLoginModuleController>(root());
        return module ? dynamic_cast<ferrolin::ZRLoginLandingScreenController*>(
                            module->currentScreenController.get())
                      : nullptr;
    }
    /// Starts the app signed out, finds the organisations by the demo member's address and
    /// picks the one in row `row` of the list.
    void findAndPickOrganisation(int row) {
        using namespace ferrolin;
        startApp();
        ASSERT_TRUE(
            waitFor([&] { return shownController<LandingViewController>(root()) != nullptr; }));
        ui::Button* getStarted = shownController<LandingViewController>(root())->actionButton();
        ASSERT_TRUE(waitFor([&] { return getStarted->isEnabled(); }))
            << "once the service is known";
        testsupport::tap(*window(), *getStarted);
        waitFor([&] { return QApplication::focusWidget() != nullptr; });
        // The finder shows the texts that the discovery answer gives its stage.
        auto* finder = shownController<ProgramsFinderViewController>(root());
        ASSERT_TRUE(finder);
        EXPECT_EQ(finder->headerLabel()->text(), u"Find your program"_qs);
        EXPECT_EQ(finder->descriptionLabel()->text(), u"Enter your work e-mail"_qs);
        QTest::keyClicks(QApplication::focusWidget(), u"demo@northwind.example"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ProgramsListViewController* programs = nullptr;
        ASSERT_TRUE(waitFor([&] {
            programs = shownController<ProgramsListViewController>(root());
            return programs && programs->tableView()->cellForRow(ui::IndexPath::forRow(row, 0));
        }));
        window()->layoutIfNeeded();
        ui::TableViewCell* picked =
            programs->tableView()->cellForRow(ui::IndexPath::forRow(row, 0));
        testsupport::tapAt(*window(), picked->convertTo(picked->bounds().center(), nullptr));
    }
};

} // namespace journeys
