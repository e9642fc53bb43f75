// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/service/backend_probe.h"
#include "core/shared/widgets/refreshable.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;

namespace tolvi {

class CustomBtn;
class CustomFormField;

// Shown on the login screen while no backend address is configured: says
// so, takes the address, tries it, and keeps it in the configuration file
// once the backend answers there. An address where nothing answers, or
// where something else answers, gets its own message and is not kept.
class BackendAddressPanel : public QWidget, public Refreshable {
    Q_OBJECT
public:
    // Tries an address; the program's own check by default.
    using Checker = std::function<QCoro::Task<BackendCheck>(QUrl)>;
    // Keeps an accepted address (the configuration file and the running
    // program); false when it cannot be written.
    using Keeper = std::function<bool(QUrl)>;

    explicit BackendAddressPanel(QWidget *parent = nullptr);
    BackendAddressPanel(Checker check, Keeper keep, QWidget *parent = nullptr);

    CustomFormField *addressField() const { return m_field; }
    CustomBtn *saveButton() const { return m_save; }
    // The message under the field ("" when none).
    QString message() const;
    bool isChecking() const { return m_checking; }

    void refresh() override;

    // The default keeper: the configuration file, then the registry's
    // HTTP client and ApiClient.
    static bool keepInConfiguration(QUrl url);

Q_SIGNALS:
    // The address was accepted and kept.
    void addressKept(QUrl url);
    // A check finished (whatever its outcome).
    void checkFinished(tolvi::BackendCheck result);

private:
    void submit();
    QCoro::Task<> run(QUrl url);
    void showMessage(bool error);

    Checker m_check;
    Keeper m_keep;
    QLabel *m_title;
    QLabel *m_explanation;
    CustomFormField *m_field;
    CustomBtn *m_save;
    QLabel *m_message;
    bool m_checking = false;
    // The last message, as a function of the language, so that it follows a
    // language switch.
    std::function<QString()> m_messageText;
    bool m_messageIsError = false;
};

} // namespace tolvi
