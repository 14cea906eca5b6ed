// schema-split: the statements of a schema script of database/, split as the program splits a script, written for
// the program to take in whole. The build runs it once for each script that a start looks through, so that a start
// does not split the scripts again.
//
//   schema-split SCRIPT.sql OUT

#include "platform/data/Dialect.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: schema-split SCRIPT.sql OUT\n";
        return 2;
    }
    QFile script(QString::fromLocal8Bit(argv[1]));
    if (!script.open(QIODevice::ReadOnly)) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    const QStringList statements = pelorin::SplitScript(QString::fromUtf8(script.readAll()));
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    QDataStream stream(&out);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << statements;
    if (stream.status() != QDataStream::Ok || !out.commit()) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
