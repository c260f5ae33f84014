#include "model/TSAlbum.h"

std::shared_ptr<TSAlbum> TSAlbum::albumFromDictionary(const platform::Value& dictionary)
{
    return groupOfClassFromDictionary<TSAlbum>(dictionary);
}
