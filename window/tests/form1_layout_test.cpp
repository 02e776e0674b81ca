#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "form1_layout_test.moc"
