/*
 * Joins folder and name, adding "/" only when the folder does not already end with one: "/opt/x/"
 * and "nelvo" give "/opt/x/nelvo".
 */
#include "folder_path.h"

QByteArray f_folder_file(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + "/" + name;
}
