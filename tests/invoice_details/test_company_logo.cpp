// SPDX-License-Identifier: Apache-2.0
// The company logo on receipts and kitchen tickets, from the point-of-sale
// record's "Companylogo" served by the sandbox over real HTTP: the bundled
// logo while it loads, the company's picture once there, downloaded once and
// kept on disk so that a receipt made without the backend still shows it,
// and each screen's bundled picture when it cannot be loaded (logo_without
// on receipts and tickets, the program's logo on a backend invoice's
// details screen).
//
// Fault guarded: the layouts always drew the bundled asset, although the
// point-of-sale record carries the company's logo.

#include "core/helpers/network_image_loader.h"
#include "core/utils/asset_files.h"
#include "core/utils/svg_cache.h"
#include "features/invoice_details/presentation/widgets/company_logo.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

QImage shown(const QLabel &label) {
    return label.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage bundled(const QString &asset) {
    return QPixmap(assetFile(asset))
        .scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestCompanyLogo : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxProcess> m_sandbox;
    SandboxProduct m_product;
    QTemporaryDir m_cacheDir;

private Q_SLOTS:
    void initTestCase() {
        m_sandbox = std::make_unique<SandboxProcess>(QStringList{QStringLiteral("--quiet")});
        QString why;
        QVERIFY2(startInvoiceBackend(*m_sandbox, &m_product, &why), qPrintable(why));
        QVERIFY(!CompanyLogo::terminalAddress().isEmpty()); // the sandbox sends one
    }
    void cleanupTestCase() { Connectivity::instance().setOverride(std::nullopt); }

    void terminalLogoOnReceiptsAndTickets() {
        NetworkImageLoader loader(m_cacheDir.path());
        ProcessWide<NetworkImageLoader>::Override inPlace(&loader);
        std::unique_ptr<QWidget> receiptLogo(companyLogo());
        auto *logo = qobject_cast<CompanyLogo *>(receiptLogo.get());
        QVERIFY(logo);
        // While it loads: the bundled logo.
        QVERIFY(!logo->showsPicture());
        QCOMPARE(shown(*logo), bundled(AppImages::logoWithout));
        QTRY_VERIFY_WITH_TIMEOUT(logo->showsPicture(), 15000);
        QVERIFY(shown(*logo) != bundled(AppImages::logoWithout));
        QCOMPARE(logo->size(), QSize(80, 80));
        // The kitchen ticket draws the same picture, without downloading it
        // again.
        OfflineInvoiceEntity sale;
        sale.saleTime = DateTime::now();
        KitchenInvoiceWidget ticket(sale);
        auto *ticketLogo = ticket.findChild<CompanyLogo *>();
        QVERIFY(ticketLogo && ticketLogo->showsPicture());
        QCOMPARE(shown(*ticketLogo), shown(*logo));
        QCOMPARE(loader.loadedFromNetwork(), 1);
    }

    // Without the backend (it stopped): a new run finds the logo on disk.
    void keptOnDiskForReceiptsMadeOffline() {
        {
            NetworkImageLoader first(m_cacheDir.path());
            ProcessWide<NetworkImageLoader>::Override inPlace(&first);
            CompanyLogo logo(CompanyLogo::terminalAddress(), AppImages::logoWithout);
            QTRY_VERIFY_WITH_TIMEOUT(logo.showsPicture(), 15000);
        }
        QVERIFY(m_sandbox->stop());
        NetworkImageLoader later(m_cacheDir.path());
        ProcessWide<NetworkImageLoader>::Override inPlace(&later);
        CompanyLogo logo(CompanyLogo::terminalAddress(), AppImages::logoWithout);
        QTRY_VERIFY_WITH_TIMEOUT(logo.showsPicture(), 15000);
        QCOMPARE(later.loadedFromNetwork(), 0);
        QCOMPARE(later.loadedFromCache(), 1);
        QVERIFY(m_sandbox->restart({QStringLiteral("--quiet")}));
    }

    // A logo that cannot be loaded leaves each screen's bundled picture.
    void bundledPictureWhenItCannotBeLoaded_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("fallback");
        const QString nothing = QStringLiteral("http://127.0.0.1:9/logo.png"); // nothing listens there
        QTest::newRow("receipt and ticket") << nothing << AppImages::logoWithout;
        QTest::newRow("backend invoice's details") << nothing << AppImages::logo;
        QTest::newRow("no address") << QString() << AppImages::logoWithout;
        QTest::newRow("not an address") << QStringLiteral("logo.png") << AppImages::logo;
    }
    void bundledPictureWhenItCannotBeLoaded() {
        QFETCH(QString, address);
        QFETCH(QString, fallback);
        QTemporaryDir cache;
        NetworkImageLoader loader(cache.path());
        ProcessWide<NetworkImageLoader>::Override inPlace(&loader);
        CompanyLogo logo(address, fallback);
        if (!address.isEmpty() && logo.url().isValid())
            QTRY_COMPARE_WITH_TIMEOUT(loader.peek(logo.url()).status, NetworkImageLoader::Status::Failed, 15000);
        QVERIFY(!logo.showsPicture());
        QCOMPARE(shown(logo), bundled(fallback));
    }
};

QTEST_MAIN(TestCompanyLogo)
#include "test_company_logo.moc"
