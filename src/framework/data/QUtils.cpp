/*
 * Forwards to QFile, so both classes cut names the same way.
 */
#include "framework/data/QUtils.h"

#include "framework/data/QFile.h"

std::string QUtils::GetAssetName(std::string_view name) { return QFile::GetAssetName(name); }
