#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "print_area_test.moc"
