#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "russian_locale_test.moc"
