// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/cache_helper.h"
#include "core/service/connectivity.h"
#include "core/utils/app_locale.h"
#include "core/utils/notifier.h"
#include "core/utils/process_wide.h"
#include "support/invoice_fixture.h"
#include "support/manual_clock.h"
#include "support/recording_navigator.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"

#include <memory>
#include <optional>

namespace tolvi::test {

// The world one screen or flow test case runs in, in place while the object
// lives: a fresh preferences store on disk (with the program's durable keys)
// and a credential store in memory, the connection reading online, an
// interface language of its own (English until the case changes it), a
// notifier and a navigator that record what they are given and, when asked
// for, the road of a sale wired over that store in the process registry
// (which startInvoiceBackend filled) and the screens' clock moved by hand.
// When the object ends the connection reading is the platform's again and
// the rest goes in the reverse order: the navigator first, the store last.
class TestWorld {
public:
    enum class Road { None, Sale };
    enum class Clock { Qt, Manual };

    explicit TestWorld(Road road = Road::Sale, Clock clock = Clock::Qt)
        : m_localeInPlace(&m_locale), m_notifierInPlace(&m_notifier) {
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        m_store.prefs().setDurableKeys(CacheHelper::durableKeys());
        if (road == Road::Sale)
            wireSaleRoad(m_store.prefs());
        if (clock == Clock::Manual)
            m_clock.emplace();
    }
    ~TestWorld() { Connectivity::instance().setOverride(std::nullopt); }
    TestWorld(const TestWorld &) = delete;
    TestWorld &operator=(const TestWorld &) = delete;

    StoreFixture &store() { return m_store; }
    RecordingNotifier &notifier() { return m_notifier; }
    RecordingNavigator &navigator() { return m_navigator; }
    // Only with Clock::Manual.
    ManualClock &clock() { return *m_clock; }

private:
    StoreFixture m_store;
    AppLocale m_locale;
    ProcessWide<AppLocale>::Override m_localeInPlace;
    RecordingNotifier m_notifier;
    ProcessWide<Notifier>::Override m_notifierInPlace;
    std::optional<ManualClock> m_clock;
    RecordingNavigator m_navigator;
};

// The backend of the sale tests, for the whole test program: the sandbox
// with the demo cashier signed in and a product to sell
// (startInvoiceBackend), the texts in English. fresh() gives a case the demo
// data and an empty request journal again.
class SaleBackend {
public:
    bool start(QString *why) {
        m_sandbox = std::make_unique<SandboxProcess>();
        if (!startInvoiceBackend(*m_sandbox, &m_product, why))
            return false;
        AppLocale::instance().setLanguage(Language::English);
        return true;
    }
    bool fresh() { return m_sandbox->reset() && m_sandbox->clearJournal(); }
    SandboxProcess &sandbox() { return *m_sandbox; }
    const SandboxProduct &product() const { return m_product; }

private:
    std::unique_ptr<SandboxProcess> m_sandbox;
    SandboxProduct m_product;
};

} // namespace tolvi::test
