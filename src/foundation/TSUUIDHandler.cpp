#include "foundation/TSUUIDHandler.h"

#include "foundation/TSPrivateIdentifierFile.h"

#include <QtCore/QUuid>

namespace {

const TSPrivateIdentifierFile& installationFile()
{
    static const TSPrivateIdentifierFile file(QStringLiteral("installation-identifier"));
    return file;
}

} // namespace

QString TSUUIDHandler::UUID()
{
    return installationFile().identifier();
}

QString TSUUIDHandler::generateUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void TSUUIDHandler::resetForTesting()
{
    installationFile().remove();
}
