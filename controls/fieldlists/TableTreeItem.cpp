/*
 * Builds a tree entry whose unique_ptr frees the link definition along with the entry.
 */
#include "controls/fieldlists/TableTreeItem.h"

TableTreeItem::TableTreeItem(DragListBox* list, const string& text, int level, const string& linkName,
                             LinkDef* link)
    : DragListItem(list, text, nullptr), level_(level), linkName_(linkName), link_(link) {}
