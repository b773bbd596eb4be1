// The calendar sync's settings dialog: what it saves into the settings and hands to the secret
// store, and what it refuses, keeping everything typed.
#include "ControlSupport.h"
#include "WidgetSupport.h"

#include "platform/MemoryHive.h"
#include "store/uRegi.h"
#include "ui/windows/SyncSettingsDialog.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <optional>
#include <string>

namespace tilava {

namespace {

using test::Control;

std::optional<std::string> Stored(const MemoryHive& hive, const char* name) {
    const HiveValue v = hive.ReadValue(HiveKey::Settings, name);
    return v.IsString() ? std::optional(v.text) : std::nullopt;
}

} // namespace

class SyncSettingsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void save_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("forget");
        QTest::addColumn<QString>("minutes"); // typed into the spin box
        QTest::addColumn<bool>("storeRefuses");
        // What the secret store was handed ("-" nothing, "" forget) and the start of the
        // message; no message means saved.
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        const QString noSync =
            QStringLiteral("Heslo sa neuložilo: úložisko hesiel nie je dostupné");
        const QString plain =
            QStringLiteral("Adresa kalendára začína http://, teda bez šifrovania");
        const QString notAddress = QStringLiteral("Adresa kalendára „");
        const QString both = QStringLiteral("Vyplňte adresu kalendára aj používateľa");
        // 1100 letters of two bytes each: the field takes them, the stored limit is in bytes.
        const QString tooLong =
            QStringLiteral("https://kalendár.sk/") + QString(1100, QChar(0x17E));
        const struct {
            const char* row;
            QString address, user, password;
            bool forget;
            const char* minutes;
            bool storeRefuses;
            QString kept, message;
        } rows[] = {
            {"https, a password typed",
             "  https://cal.example.org/dav/alice/tilava/ ",
             "alice",
             "tajné heslo ž",
             false,
             "30",
             false,
             "tajné heslo ž",
             {}},
            {"loopback http, an empty password keeps the kept one",
             "http://127.0.0.1:5232/alice/tilava/",
             "alice",
             {},
             false,
             "0",
             false,
             "-",
             {}},
            {"localhost", "http://LOCALHOST:8080/dav/", "alice", {}, false, "1440", false, "-", {}},
            {"IPv6 loopback", "http://[::1]:5232/a/", "alice", "p", false, "5", false, "p", {}},
            {"forget the password",
             "https://cal.example.org/a/",
             "alice",
             {},
             true,
             "15",
             false,
             "",
             {}},
            {"the sync switched off", {}, {}, {}, false, "0", false, "-", {}},
            {"http to another computer", "http://cal.example.org/alice/", "alice", "p", false, "30",
             false, "-", plain},
            {"a look-alike of loopback", "http://127.0.0.1.example.org/a/", "alice", "p", false,
             "30", false, "-", plain},
            {"another computer by number", "http://192.168.1.10/a/", "alice", "p", false, "30",
             false, "-", plain},
            {"a password inside the address",
             "https://alice:tajne@cal.example.org/a/",
             "alice",
             {},
             false,
             "30",
             false,
             "-",
             QStringLiteral("Adresa kalendára nesmie obsahovať")},
            {"no scheme", "cal.example.org/alice/", "alice", "p", false, "30", false, "-",
             notAddress},
            {"another scheme", "ftp://cal.example.org/alice/", "alice", "p", false, "30", false,
             "-", notAddress},
            {"an address without a user",
             "https://cal.example.org/a/",
             {},
             "p",
             false,
             "30",
             false,
             "-",
             both},
            {"a user without an address", {}, "alice", {}, false, "30", false, "-", both},
            {"an address beyond the limit in bytes", tooLong, "alice", "p", false, "30", false, "-",
             QStringLiteral("Adresa kalendára je príliš dlhá")},
            {"the secret store refuses", "https://cal.example.org/a/", "alice", "p", false, "30",
             true, "p", noSync},
        };
        for (const auto& r : rows)
            QTest::newRow(r.row) << r.address << r.user << r.password << r.forget
                                 << QString(r.minutes) << r.storeRefuses << r.kept << r.message;
    }
    // "Uložiť" writes the four settings (the password never among them) after a typed password
    // went to the secret store; anything refused is told, nothing is written and the dialog
    // stays open with everything typed.
    void save() {
        QFETCH(QString, address);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, forget);
        QFETCH(QString, minutes);
        QFETCH(bool, storeRefuses);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        MemoryHive hive;
        TRegi regi(hive);
        test::RecordingNotifier notifier;
        QStringList handed;
        QList<SyncSettings> handedFor;
        SyncSettingsDialog dialog(regi, notifier, [&](const SyncSettings& s, const std::string& p) {
            handed << QString::fromStdString(p);
            handedFor << s;
            if (storeRefuses)
                return ExchangeResult{false, "Heslo sa neuložilo: úložisko hesiel nie je "
                                             "dostupné (beží služba Secret Service?).\n"};
            return ExchangeResult{true, "Heslo je uložené.\n"};
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Control<QLineEdit>(dialog, "address")->setText(address);
        Control<QLineEdit>(dialog, "user")->setText(user);
        Control<QLineEdit>(dialog, "password")->setText(password);
        if (forget)
            QTest::mouseClick(Control<QCheckBox>(dialog, "forget"), Qt::LeftButton, {},
                              QPoint(5, 5));
        auto* every = Control<QSpinBox>(dialog, "every");
        every->selectAll();
        QTest::keyClicks(every, minutes);
        QTest::keyClick(Control<QCheckBox>(dialog, "yearly"), Qt::Key_Space);
        QTest::mouseClick(Control<QPushButton>(dialog, "save"), Qt::LeftButton);

        QCOMPARE(handed.isEmpty() ? QStringLiteral("-") : handed.join(QLatin1Char('|')), kept);
        // (the password belongs to the address and user typed)
        for (const SyncSettings& s : handedFor)
            QCOMPARE(QString::fromStdString(s.calendarUrl + ' ' + s.user),
                     address.trimmed() + ' ' + user);
        if (message.isEmpty()) {
            QVERIFY2(notifier.messages.isEmpty(), qPrintable(notifier.messages.join('\n')));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
            QCOMPARE(Stored(hive, "SyncCalendar"), address.trimmed().toStdString());
            QCOMPARE(Stored(hive, "SyncUser"), user.toStdString());
            QCOMPARE(Stored(hive, "SyncEvery"), minutes.toStdString());
            QCOMPARE(Stored(hive, "SyncYearlyEvents"), std::optional<std::string>("1"));
            QCOMPARE(hive.WriteCount(), 4); // nothing else, the password least of all
            return;
        }
        QCOMPARE(notifier.messages.size(), 1);
        QVERIFY2(notifier.messages.first().startsWith(message),
                 qPrintable(notifier.messages.first()));
        QVERIFY(notifier.messages.first().endsWith(
            QStringLiteral("Nastavenia synchronizácie zostali, ako boli.")));
        QCOMPARE(hive.WriteCount(), 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(Control<QLineEdit>(dialog, "address")->text(), address);
        QCOMPARE(Control<QLineEdit>(dialog, "password")->text(), password);
        QCOMPARE(every->value(), minutes.toInt());
    }

    // The dialog opens with the stored settings, every field has a name for assistive
    // technology and a keyboard way to it, the limits are the stored ones, 0 minutes reads
    // "vypnuté", and Escape leaves without writing.
    void opensWithTheStoredSettings() {
        MemoryHive hive;
        hive.PutString(HiveKey::Settings, "SyncCalendar", "https://cal.example.org/a/");
        hive.PutString(HiveKey::Settings, "SyncUser", "alice");
        hive.PutString(HiveKey::Settings, "SyncYearlyEvents", "1");
        TRegi regi(hive);
        test::RecordingNotifier notifier;
        bool handed = false;
        SyncSettingsDialog dialog(regi, notifier, [&](const SyncSettings&, const std::string&) {
            handed = true;
            return ExchangeResult{true, {}};
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Synchronizácia"));
        QCOMPARE(Control<QLineEdit>(dialog, "address")->text(),
                 QStringLiteral("https://cal.example.org/a/"));
        QCOMPARE(Control<QLineEdit>(dialog, "user")->text(), QStringLiteral("alice"));
        QCOMPARE(Control<QLineEdit>(dialog, "password")->echoMode(), QLineEdit::Password);
        QCOMPARE(Control<QLineEdit>(dialog, "address")->maxLength(),
                 int(SyncSettings::kLongestUrl));
        QCOMPARE(Control<QLineEdit>(dialog, "user")->maxLength(), int(SyncSettings::kLongestUser));
        auto* every = Control<QSpinBox>(dialog, "every");
        QCOMPARE(every->maximum(), SyncSettings::kMostMinutes);
        QCOMPARE(every->minimum(), 0);
        QCOMPARE(every->text(), QStringLiteral("vypnuté"));
        QVERIFY(Control<QCheckBox>(dialog, "yearly")->isChecked());

        // Tab visits the fields in reading order, then the buttons.
        QStringList order;
        QWidget* first = dialog.focusWidget();
        QWidget* at = first;
        do {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(at);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(at->objectName()));
            order << at->objectName();
            QTest::keyClick(at, Qt::Key_Tab);
            at = dialog.focusWidget();
        } while (at != first && order.size() < 20);
        QCOMPARE(order, QStringList({"address", "user", "password", "forget", "every", "yearly",
                                     "save", "cancel"}));

        // Alt and the underlined letter reach the password.
        QTest::keyClick(&dialog, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(dialog.focusWidget()->objectName(), QStringLiteral("password"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(hive.WriteCount(), 0);
        QVERIFY(!handed);
    }
};

} // namespace tilava

QTEST_MAIN(tilava::SyncSettingsDialogTest)
#include "SyncSettingsDialogTest.moc"
