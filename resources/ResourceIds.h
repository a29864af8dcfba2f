// Resource ids of the program, one block a kind, with the numbers its
// code and resources know them by. Resource scripts include this file, so
// it holds only #define lines.
#ifndef TAVRIN_RESOURCES_RESOURCEIDS_H
#define TAVRIN_RESOURCES_RESOURCEIDS_H

// ---- String table: messages, status texts and menu help lines ----

// Program
#define IDS_APP_NAME                          0
// String 0 is already the program's name, so a message id of 0 cannot serve as "no message":
// loading it would yield that name.
#define IDS_VERSION_NOTICE_KEY                20
#define IDS_BAD_TEMPLATE_EXTENSION            48
#define IDS_LOW_MEMORY                        49
#define IDS_REPORT_RUNNING                    50
#define IDS_PROCESS_RUNNING                   51

// Menu help lines, numbered like their commands
#define IDS_HELP_CM_DESIGN_NEW                101
// The number must equal that of the command it explains: 112 here is CM_OPEN_DATABASE, and 400
// below is CM_TABLES_WINDOW. Renumbering a command therefore means renumbering its help line too.
// The names need not agree, as 101 shows: the string is DESIGN_NEW, the command CM_NEW_OBJECT.
#define IDS_HELP_CM_OPEN_DATABASE             112
// 328 to 331 follow the same numbering rule, so a new command must not take one of them for
// another purpose; it would bring up the wrong help line.
#define IDS_HELP_CM_NEW_BLANK                 328
#define IDS_HELP_CM_NEW_DUP_SELECTED          329
#define IDS_HELP_CM_NEW_DUP_NON_KEY           330
#define IDS_HELP_CM_NEW_DUP_ALL               331
#define IDS_HELP_CM_TABLES_WINDOW             400

// Background processes, Options dialog and printers
#define IDS_PROCESS_CANT_CLOSE                1150
// String numbers are a space of their own. 1150 just above is also the dialog IDD_PROCESS and the
// bitmap IDB_GAUGE_TOP, which is no clash because Windows finds a resource by its type together
// with its number.
#define IDS_PROCESS_ASK_STOP                  1152
#define IDS_RECENT_MAX_RANGE                  1230
#define IDS_NO_PRINTERS                       1250
#define IDS_NO_PRINTERS_ON_PORTS              1251
#define IDS_PRINT_DRIVER_INVALID              1252
#define IDS_PRINT_DRIVER_MISSING              1253

// Diagnostics
#define IDS_DIAG_RESULT_NONE                  1300
// The five results run from 1300 to 1304 without a gap, from none up to fatal. Keep them together
// and in this order, so that a higher number goes on meaning a graver result.
#define IDS_DIAG_RESULT_COMMENTS              1301
#define IDS_DIAG_RESULT_WARNINGS              1302
#define IDS_DIAG_RESULT_ERRORS                1303
#define IDS_DIAG_RESULT_FATAL                 1304
#define IDS_DIAG_TITLE_FORM                   1310
#define IDS_DIAG_TITLE_LIST                   1311
#define IDS_DIAG_TITLE_REPORT                 1312
// The titles are not a full run: 1313 is skipped, so the database title is 1310 plus 4, not plus
// 3. Pick a title by its name and not by counting objects.
#define IDS_DIAG_TITLE_DATABASE               1314
#define IDS_DIAG_RUN_ON                       1317
#define IDS_DIAG_SUMMARY_LINE                 1318
#define IDS_DIAG_SUMMARY                      1319
#define IDS_DIAG_REPORT_ERRORS_ASK            1320
#define IDS_DIAG_REPORT_CANT_RUN              1321
// The prefix tells which kind of object a message is about; the number does not. The view messages
// start here, but one more follows at 1354 behind the form messages, so a test for 1332 to 1341
// would not catch them all.
#define IDS_DIAG_VIEW_BAD_ROOT                1332
#define IDS_DIAG_VIEW_NO_ROOT                 1333
#define IDS_DIAG_VIEW_BAD_FIELDS              1334
#define IDS_DIAG_VIEW_FIELD_UNDEFINED         1335
#define IDS_DIAG_VIEW_FIELD_OR_LINK_UNDEFINED 1336
#define IDS_DIAG_VIEW_NO_FIELDS               1337
#define IDS_DIAG_VIEW_BAD_SORT                1338
#define IDS_DIAG_VIEW_SORT_NOT_IN_VIEW        1339
#define IDS_DIAG_VIEW_BAD_FILTER              1340
#define IDS_DIAG_VIEW_NOT_OPENED              1341
#define IDS_DIAG_FORM_BAD_CONTROLS            1342
#define IDS_DIAG_FORM_CONTROL_REASON          1343
#define IDS_DIAG_FORM_BAD_FIELD_ID            1344
#define IDS_DIAG_FORM_WRONG_CONTROL           1345
#define IDS_DIAG_FORM_TEXT_NOT_TEXTBOX        1346
#define IDS_DIAG_FORM_COMBO_NOT_LOOKUP        1347
#define IDS_DIAG_FORM_TEXTBOX_NOT_TEXT        1348
#define IDS_DIAG_FORM_BAD_RECT                1349
#define IDS_DIAG_FORM_NO_CONTROLS             1350
#define IDS_DIAG_FORM_SEARCH_SORT             1351
#define IDS_DIAG_FORM_SEARCH_WINDOW           1352
#define IDS_DIAG_FORM_EMBEDDED_LIST           1353
// A view message between form and list messages. The neighbours' numbers are fixed by the string
// table, so a later addition takes a number at hand instead of shifting the ones after it.
#define IDS_DIAG_VIEW_FILTER_BAD_FIELD        1354
#define IDS_DIAG_LIST_FIELD_NOT_IN_VIEW       1355
#define IDS_DIAG_LIST_BAD_FIELDS              1356
#define IDS_DIAG_LIST_NO_FIELDS               1357
#define IDS_DIAG_LIST_POPUP_FORM              1358
#define IDS_DIAG_LIST_NOT_LINKED              1359
#define IDS_DIAG_REPORT_BREAK_NOT_SORTED      1360
#define IDS_DIAG_REPORT_BREAK_BAD_ID          1361
#define IDS_DIAG_REPORT_BREAK_NOT_IN_VIEW     1362
#define IDS_DIAG_REPORT_COMPUTED_FIELD        1365
#define IDS_DIAG_REPORT_TOTAL_FIELD           1366
#define IDS_DIAG_REPORT_TOTAL_BAD_FIELD       1367
#define IDS_DIAG_REPORT_TOTAL_BAD_EVENT       1368
#define IDS_DIAG_REPORT_BAD_FIELDS            1369
#define IDS_DIAG_REPORT_BAD_EVENTS            1370
#define IDS_DIAG_REPORT_EVENT_UNKNOWN         1371
#define IDS_DIAG_REPORT_BAD_BREAK             1372
#define IDS_DIAG_REPORT_NO_REGIONS            1373
#define IDS_DIAG_REGION_NO_ELEMENTS           1374
#define IDS_DIAG_REGION_SIZED_EMPTY           1375
#define IDS_DIAG_REGION_FLOATING_TWICE        1376
#define IDS_DIAG_REPORT_NO_ELEMENTS           1377
#define IDS_DIAG_ELEMENT_NO_REGION            1378
#define IDS_DIAG_ELEMENT_BAD_TRIGGER          1379
#define IDS_DIAG_REGION_HEADER                1380
#define IDS_DIAG_ELEMENT_HEADER               1381
#define IDS_DIAG_ELEMENT_BAD_FIELD            1382
#define IDS_DIAG_LAYOUT_HEADER                1383
// From here to 1395 the messages come in pairs, the width on the even number and the height on the
// odd one after it: 1384 and 1385 for the page, 1390 and 1391 for an element larger than the page.
// A new check on both axes should keep to that pairing.
#define IDS_DIAG_LAYOUT_PAGE_WIDTH            1384
#define IDS_DIAG_LAYOUT_PAGE_HEIGHT           1385
#define IDS_DIAG_LAYOUT_MARGINS_WIDTH         1386
#define IDS_DIAG_LAYOUT_MARGINS_HEIGHT        1387
#define IDS_DIAG_ELEMENT_WIDTH                1388
#define IDS_DIAG_ELEMENT_HEIGHT               1389
#define IDS_DIAG_ELEMENT_WIDER_THAN_PAGE      1390
#define IDS_DIAG_ELEMENT_TALLER_THAN_PAGE     1391
#define IDS_DIAG_ELEMENT_MARGINS_WIDTH        1392
#define IDS_DIAG_ELEMENT_MARGINS_HEIGHT       1393
#define IDS_DIAG_ELEMENT_MARGINS_PAGE_WIDTH   1394
#define IDS_DIAG_ELEMENT_MARGINS_PAGE_HEIGHT  1395
#define IDS_DIAG_ELEMENT_OLD_MARGINS          1396
// Two more form messages, well away from the run that begins at 1342. Ids are matched by exact
// value, so the distance does no harm as long as nobody tests for a range.
#define IDS_DIAG_FORM_BAD_CHECKBOX            1397
#define IDS_DIAG_FORM_LOOKUP_LIST             1398
#define IDS_DIAG_TABLE_HEADER                 1430
// The messages on tables, indexes and links start a new run at 1430. The headings are scattered
// through it: the table's comes first, while those for link, index and primary key are 1446 to
// 1448, behind most of the messages they can introduce.
#define IDS_DIAG_TABLE_NO_FILE_NAME           1431
#define IDS_DIAG_TABLE_FILE_MISSING           1432
#define IDS_DIAG_TABLE_BAD_DIRECTORY          1433
#define IDS_DIAG_TABLE_FILE_ERROR             1434
#define IDS_DIAG_INDEX_MODIFIABLE             1435
#define IDS_DIAG_INDEX_DUPLICATES             1436
#define IDS_DIAG_INDEX_NULLS                  1437
#define IDS_DIAG_INDEX_FIELD_NOT_REQUIRED     1438
#define IDS_DIAG_INDEX_BAD_FIELD              1439
#define IDS_DIAG_INDEX_FIELD_TYPE             1440
#define IDS_DIAG_LINK_BAD_TABLE               1441
#define IDS_DIAG_LINK_BAD_FIELD               1442
#define IDS_DIAG_LINK_KEY_COUNT               1444
#define IDS_DIAG_LINK_KEY_TYPE                1445
#define IDS_DIAG_LINK_HEADER                  1446
#define IDS_DIAG_INDEX_HEADER                 1447
#define IDS_DIAG_PRIMARY_KEY_HEADER           1448
#define IDS_DIAG_TABLE_NO_FIELDS              1449
#define IDS_DIAG_TABLE_NO_INDEXES             1450

// Database design tools and referential integrity
#define IDS_TABLE_ASK_REBUILD                 1530
#define IDS_TABLE_ASK_EMPTY                   1531
#define IDS_TABLE_FORMS_OPEN                  1532
#define IDS_TABLE_OPEN_ERROR                  1533
#define IDS_TABLE_PROCESS_FAILED              1534
#define IDS_TABLE_ASK_EDIT_WITH_RECORDS       1535
#define IDS_TABLE_NO_ID                       1537
#define IDS_TABLE_DUPLICATE_ID                1538
#define IDS_TABLE_NO_TYPE                     1539
#define IDS_TABLE_NO_FILE_NAME                1540
#define IDS_TABLE_NO_INDEX                    1541
#define IDS_TABLE_BEING_REBUILT               1543
#define IDS_TABLE_ASK_REBUILD_NOW             1544
#define IDS_TABLE_ASK_REMOVE                  1545
// Four questions in a row, 1545 to 1548, for the table, a field, an index and a link. Each has its
// own string, so a change to one wording leaves the other three alone.
#define IDS_TABLE_ASK_REMOVE_FIELD            1546
#define IDS_TABLE_ASK_REMOVE_INDEX            1547
#define IDS_TABLE_ASK_REMOVE_LINK             1548
#define IDS_FIELD_DUPLICATE_ID                1549
#define IDS_FIELD_BAD_LENGTH                  1550
#define IDS_TABLE_RECORD_LENGTH_SHORT         1551
#define IDS_TABLE_PAGE_SIZE_SMALL             1553
#define IDS_TABLE_RECORD_LENGTH_ZERO          1554
#define IDS_LINK_DUPLICATE_ID                 1555
// Removing a table (1545) and deleting its file are separate questions with separate strings. Do
// not merge them: the answer to one says nothing about the other.
#define IDS_TABLE_ASK_DELETE_FILE             1562
#define IDS_FIELD_NO_ID                       1563
#define IDS_LINK_NO_ID                        1564
#define IDS_VALIDATION_TABLE_CLOSED           1568
#define IDS_DICTIONARY_SAVE_ERROR             1569
#define IDS_CODE_NO_VALUE                     1570
#define IDS_CODE_DUPLICATE                    1571
#define IDS_INDEX_BAD_FIELD                   1572
#define IDS_INDEX_KEY_NOT_REQUIRED            1573
#define IDS_INDEX_NO_FIELDS                   1574
#define IDS_LINK_BAD_FIELD                    1575
#define IDS_RANGE_NO_LIMITS                   1576
#define IDS_DDDATA_CLOSED                     1577
#define IDS_REBUILD_NO_DISK_SPACE             1580
#define IDS_REBUILD_PARTIAL_ASK               1581
#define IDS_CONVERT_FILE_MISSING              1583
#define IDS_REBUILD_PARTIAL                   1584
#define IDS_DICTIONARY_NOT_WRITABLE           1586
#define IDS_TABLE_FILE_STATUS_ERROR           1587
#define IDS_NEWDB_NO_ID                       1588
#define IDS_NEWDB_NO_DESCRIPTION              1589
#define IDS_NEWDB_DIRECTORY_HAS_DATABASE      1590
#define IDS_NEWDB_ASK_CREATE_DIRECTORY        1591
#define IDS_NEWDB_DIRECTORY_NOT_CREATED       1592
#define IDS_INVALID_ID                        1593
#define IDS_SYSTEM_TABLE_LOCKED               1594
#define IDS_SET_NO_CHARACTERS                 1595
#define IDS_TABLE_VARIABLE_TOO_LONG           1596
#define IDS_INDEX_KEY_NULLS                   1597
#define IDS_INVALID_FILE_NAME                 1600
#define IDS_NEWDB_BAD_DIRECTORY               1601
#define IDS_INDEX_KEY_MODIFIABLE_ASK          1602
#define IDS_NEWDB_INVALID                     1603
// The three help texts fill 1604 to 1606 and 1607 is taken by another message, so a fourth text
// cannot simply continue the run. Code that steps through them has to stop after the third.
#define IDS_NEWDB_HELP_1                      1604
#define IDS_NEWDB_HELP_2                      1605
#define IDS_NEWDB_HELP_3                      1606
#define IDS_TABLE_FILE_EXISTS_ASK             1607
#define IDS_TABLE_FILE_NOT_DATABASE           1608
#define IDS_TABLE_FILE_OPEN_ERROR             1609
#define IDS_TABLE_OLD_FILE_KEPT               1610
#define IDS_INDEX_NO_SEGMENTS                 1611
// The three integrity rules are described by 1620 to 1622. The questions for delete and null come
// in the same order five numbers higher, 1626 and 1627; the first rule has no question at that
// distance, since 1625 is not defined.
#define IDS_LINK_NO_INTEGRITY                 1620
#define IDS_LINK_INTEGRITY_DELETE             1621
#define IDS_LINK_INTEGRITY_NULL               1622
#define IDS_RI_TABLES_NOT_OPEN                1623
#define IDS_RI_DEPENDENT_FAILED               1624
#define IDS_RI_ASK_DELETE                     1626
#define IDS_RI_ASK_NULL                       1627
#define IDS_RI_DEPENDENTS_EXIST               1628

// View editor
#define IDS_VIEW_NO_PRIMARY_TABLE             2049
// The view editor's own messages, apart from the IDS_DIAG_VIEW ones above. Both sets have a string
// for a view without fields, 2050 here and 1337 there, so a change of wording may be needed in two
// places.
#define IDS_VIEW_NO_FIELDS                    2050
#define IDS_VIEW_BAD_EVENT                    2051
#define IDS_VIEW_BAD_COUNTER_TARGET           2052
#define IDS_VIEW_FIELD_NO_ID                  2053
#define IDS_VIEW_FIELD_BAD_ID                 2054
#define IDS_VIEW_FIELD_DUPLICATE_ID           2055
#define IDS_VIEW_ASK_CHANGE_PRIMARY           2056
#define IDS_FILTER_NO_FIELD                   2057
#define IDS_FILTER_NO_VALUE                   2058
#define IDS_VIEW_LINK_NO_ID                   2059
#define IDS_VIEW_LINK_NO_NAME                 2060
#define IDS_VIEW_LINK_DUPLICATE_ID            2061
#define IDS_VIEW_LINK_DUPLICATE               2062
#define IDS_VIEW_LINK_TABLE_GONE              2063

// Form design
#define IDS_FORM_ASK_SAVE_DESIGN              2501
#define IDS_FONT_SIZE_RANGE                   2502
#define IDS_FORM_BAD_ID                       2503
// Missing and duplicate values have separate strings, for the id as well as for the name, so the
// user learns which of the two fields to correct.
#define IDS_FORM_NO_NAME                      2504
#define IDS_FORM_ID_IN_USE                    2505
#define IDS_FORM_NAME_IN_USE                  2506
#define IDS_FORM_SORT_NOT_INDEX               2507
#define IDS_FORM_VIEW_INVALID                 2508
#define IDS_CONTROL_NO_FIELD                  2509
#define IDS_NO_USER_TABLES                    2510

// Forms and lists
#define IDS_STATUS_OK                         4001
// The status texts run from 4001 to 4012 and continue at 4015. Code must not assume that each
// number up to 4015 has a string; LoadString returns 0 for one that is not in the table.
#define IDS_STATUS_NO_RECORDS                 4002
#define IDS_STATUS_FIRST_RECORD               4003
#define IDS_STATUS_LAST_RECORD                4004
#define IDS_STATUS_POSITION_ERROR             4005
#define IDS_STATUS_NOT_UPDATED                4006
#define IDS_STATUS_NOT_INSERTED               4007
#define IDS_STATUS_RECORD_IN_USE              4008
#define IDS_STATUS_FILE_LOCKED                4009
#define IDS_STATUS_RECORD_LOCKED              4010
#define IDS_STATUS_SORTING                    4011
#define IDS_STATUS_VIEW_NOT_OPEN              4012
#define IDS_STATUS_NOT_PRINTED                4015
#define IDS_FORM_CLASS                        4020
#define IDS_ASK_SAVE_RECORD                   4021
#define IDS_ASK_DELETE_RECORD                 4022
#define IDS_INVALID_VALUE                     4024
// Questions and plain messages are mixed in this run, and only the ASK in a name marks a question.
// A caller that expects an answer needs a string worded so that yes and no make sense.
#define IDS_ASK_CLOSE_DATABASE                4025
#define IDS_NO_DATABASE                       4026
#define IDS_NO_FORMS_TABLE                    4027
#define IDS_FORMS_TABLE_EMPTY                 4028
#define IDS_DATABASE_NOT_OPENED               4029
#define IDS_FORM_OTHER_DATABASE               4030
#define IDS_NOT_A_FORM                        4031
#define IDS_FORM_SAVE_ERROR                   4032
#define IDS_ASK_DELETE_OBJECT                 4033
#define IDS_NO_DATA_VIEW                      4034
#define IDS_VALUE_REQUIRED                    4035
#define IDS_ASK_REPLACE_DESKTOP               4036
#define IDS_DESKTOP_NO_ID                     4037
#define IDS_DESKTOP_NO_DESCRIPTION            4038
#define IDS_FILE_NOT_OPENED                   4040
#define IDS_VIEW_TABLE_NOT_OPENED             4041
#define IDS_VIEW_TABLES_MISSING               4042
#define IDS_FORM_EXCHANGE_RUNNING             4043
#define IDS_LINK_EMBEDDED                     4045
#define IDS_PRINTING_RECORD                   4046
#define IDS_ASK_ABORT_RECORD_PRINT            4047
#define IDS_DESKTOP_OBJECT_GONE               4050
#define IDS_ASK_CLOSE_ATTACHED_REPORT         4051
#define IDS_ATTACHED_REPORT_NOT_LOADED        4052
#define IDS_ATTACHED_REPORT_OTHER_TABLE       4053
#define IDS_ATTACHED_REPORT_NOT_OPENED        4054
#define IDS_VALUE_BETWEEN                     4060
// Separate strings for one limit and for two: a text with places for two values, such as 4060,
// must not be used when only one is passed, because the second place would be filled with garbage.
#define IDS_VALUE_AT_LEAST                    4061
#define IDS_VALUE_AT_MOST                     4062
#define IDS_VALUE_CHARACTER_SET               4063

// Data exchange
#define IDS_DX_ASK_EXPORT_DATE_FORMAT         4301
#define IDS_DX_FILTER_SET                     4302
#define IDS_DX_RECORD_LENGTH                  4304
#define IDS_DX_FIELDS_NOT_ON_FORM             4305
#define IDS_DX_TOO_MANY_FIELDS                4306
#define IDS_DX_TOO_FEW_FIELDS                 4307
#define IDS_DX_TOO_MANY_QUOTES                4308
// Data exchange has its own overwrite question. Report output asks with 5005 instead, so the two
// wordings can differ, and changing one does not change the other.
#define IDS_DX_ASK_OVERWRITE                  4309
#define IDS_DX_NO_PRIMARY_KEY                 4311
#define IDS_DX_NO_REQUIRED_FIELDS             4312
#define IDS_DX_ASK_APPEND                     4313

// Reports, labels and envelopes
#define IDS_NOT_A_REPORT_FILE                 5003
// SendToFileDialog::Ok asks this when the named file exists and the name still counts as typed.
// Only the answer yes lets the dialog close, so the text must stay a yes or no question in which
// yes means overwrite.
#define IDS_REPORT_ASK_OVERWRITE              5005
#define IDS_REPORT_GONE                       5007
#define IDS_NO_STYLES_TABLE                   5008
#define IDS_REPORT_ASK_SAVE                   5010
#define IDS_REPORT_NO_ID                      5011
#define IDS_REPORT_NO_DESCRIPTION             5012
#define IDS_REPORT_DESCRIPTION_IN_USE         5013
#define IDS_REPORT_ID_IN_USE                  5014
#define IDS_REPORT_SAVE_ERROR                 5015
#define IDS_REPORT_ASK_DELETE                 5016
#define IDS_VALUE_OUT_OF_RANGE                5017
#define IDS_PAGE_SIZE_RANGE                   5018
#define IDS_LEFT_MARGIN_PAGE                  5019
#define IDS_RIGHT_MARGIN_LEFT                 5020
#define IDS_ASK_SAVE_DEFAULTS                 5022
#define IDS_OFFSETS_WARNING                   5023
#define IDS_ELEMENT_EVENT_INVALID             5024
#define IDS_TOO_MANY_ELEMENTS                 5101
// The element and region messages share the 5100 block and alternate at first: 5101 and 5102 for
// elements, 5103 to 5105 for regions. Check the prefix before reusing one for the other.
#define IDS_ASK_DELETE_ELEMENT                5102
#define IDS_TOO_MANY_REGIONS                  5103
#define IDS_ASK_DELETE_REGION                 5104
#define IDS_REGION_HAS_ELEMENTS               5105
#define IDS_ELEMENT_SIZE_RANGE                5106
#define IDS_ELEMENT_LEFT_MARGIN               5107
#define IDS_ELEMENT_TOP_MARGIN                5108
#define IDS_ELEMENT_LINE_SPACING              5109
#define IDS_REGION_SIZE_RANGE                 5110
#define IDS_REGION_HORIZONTAL_OFFSET          5111
#define IDS_REGION_VERTICAL_OFFSET            5112
#define IDS_ELEMENT_NO_REGION                 5113
#define IDS_ELEMENT_NO_TRIGGER                5114
#define IDS_ELEMENT_RIGHT_MARGIN              5115
#define IDS_ELEMENT_BOTTOM_MARGIN             5116
#define IDS_ELEMENT_MARGINS_WIDTH             5117
#define IDS_ELEMENT_MARGINS_HEIGHT            5118
#define IDS_ELEMENT_NO_DESCRIPTION            5119
#define IDS_REGION_FLOATING                   5120
#define IDS_REGION_NO_DESCRIPTION             5121
#define IDS_ELEMENT_TRIGGER_INVALID           5122
// Styles and label layout share the 5200 block. It starts at 5201, with numbers left out between
// the groups, so add a message by choosing a number not yet taken and not by moving the existing
// ones.
#define IDS_STYLE_ASK_REPLACE                 5201
#define IDS_STYLE_ASK_DELETE                  5202
#define IDS_LABELS_ACROSS_FIT                 5205
#define IDS_LABELS_DOWN_FIT                   5206
#define IDS_LABELS_HORIZONTAL_PITCH           5207
#define IDS_LABELS_VERTICAL_PITCH             5208
#define IDS_STYLE_NO_NAME                     5211
#define IDS_STYLE_NAME_IN_USE                 5212
#define IDS_NOT_A_STYLE_FILE                  5213
#define IDS_NO_REPORTS_TABLE                  5501
#define IDS_REPORTS_TABLE_EMPTY               5502
// ReportWindowOptionsDialog::Ok passes the least and the greatest zoom with this string, in that
// order, so the text needs places for two integers, low before high. With the present limits they
// are 10 and 200.
#define IDS_MAGNIFICATION_RANGE               5503
// Windows stores strings in blocks of 16. 5503 is the last slot of its block (343 times 16 plus
// 15) and 5504 opens the next, so even neighbouring strings can lie in different blocks.
#define IDS_REPORT_ASK_RERUN                  5504

// ---- Commands of the menus and accelerators (their menu help lines in the
// string table carry the same numbers) ----

// File and Database
#define CM_NEW_OBJECT                         101
// Menu and accelerator choices arrive as WM_COMMAND with nothing but this number to tell them
// apart. Unlike the resource ids further down, the command numbers must therefore be unique across
// all menus and accelerator tables.
#define CM_OPEN_FORM                          102
#define CM_CLOSE_CHILD                        103
#define CM_DELETE_FORM                        104
#define CM_FORM_LINKS                         105
#define CM_SAVE                               106
#define CM_SAVE_DESKTOP                       107
#define CM_READ_TEMPLATE                      108
#define CM_SAVE_TO_FILE                       109
#define CM_PRINT_REPORT                       110
#define CM_PRINTER_SETUP                      111
#define CM_OPEN_DATABASE                      112
#define CM_DESIGN_REPORT                      114
#define CM_DELETE_REPORT                      115
#define CM_CLOSE_DATABASE                     116
#define CM_DISPLAY_REPORT                     117
#define CM_REPORT_TO_FILE                     118
// A number of its own beside CM_PRINT_REPORT (110), so a handler can tell the two apart. Whoever
// handles or disables one has to think of the other as well.
#define CM_PRINT_REPORT_KEY                   119
// First and last are both valid commands: 130 to 135 makes six entries, and the entry's index is
// the command less 130. The range can grow by four at most, since 140 begins the recent forms.
#define CM_FIRST_RECENT_DATABASE              130
#define CM_LAST_RECENT_DATABASE               135
// Six entries again, 140 to 145. A command of 143 is index 3. Raising the last number beyond 149
// would run into the recent reports.
#define CM_FIRST_RECENT_FORM                  140
#define CM_LAST_RECENT_FORM                   145
#define CM_FIRST_RECENT_REPORT                150
// 150 to 175 makes 26 entries, many more than the six of the other two lists. A range test written
// for those lists cannot be reused with the same length.
#define CM_LAST_RECENT_REPORT_CHOICE          175

// Options
#define CM_CONFIRMATION_OPTIONS               203
// These numbers do not follow the order of the option pages: 203 belongs to page 1222, 204 to 1224
// and 205 to 1221. Map each command to its page by name; a fixed offset would open the wrong page.
#define CM_FASTMENU_OPTIONS                   204
#define CM_DESKTOP_OPTIONS                    205
#define CM_DATABASE_OPTIONS                   206
#define CM_DIAGNOSTICS_OPTIONS                207

// Records (data windows take them while they run)
#define CM_SEARCH_RECORD                      301
// 302 and 303 are also the control ids of the page and record texts on the report window's strip.
// Both kinds can arrive as WM_COMMAND; a control's message carries its window handle in lParam,
// while one from a menu or accelerator has zero there.
#define CM_NEXT_RECORD                        302
#define CM_PREVIOUS_RECORD                    303
#define CM_FIRST_RECORD                       304
#define CM_LAST_RECORD                        305
#define CM_NEW_RECORD                         306
#define CM_DELETE_RECORD                      309
#define CM_EDIT_FORM                          317
#define CM_LOOKUP                             318
#define CM_PRINT_RECORD                       321
#define CM_NEW_PAGE                           322
#define CM_DESIGN_MODE                        360
#define CM_POPUP_MENU                         390

// Tables
#define CM_DATABASE_DIAGNOSTICS               208
// The number continues the option commands (203 to 207) although the command stands with the
// tables. A range meant for the options has to end at 207.
#define CM_TABLES_WINDOW                      400
#define CM_UPDATE_TABLES_WINDOW               401
#define CM_REBUILD_TABLE                      402
#define CM_EMPTY_TABLE                        403
#define CM_NEW_TABLE                          404
#define CM_EDIT_TABLE                         405
#define CM_DELETE_TABLE                       406
#define CM_EDIT_DATABASE_INFO                 407
#define CM_NEW_DATABASE                       408
#define CM_TABLE_DIAGNOSTICS                  409
#define CM_SHOW_SYSTEM_TABLES                 410

// Help
#define CM_HELP_CONTENTS                      981
// The help commands lie in 981 to 989 with 988 left out, and the calendar's two commands below
// them at 970 and 971. A test for 970 and above would mix the two groups.
#define CM_HELP_SEARCH                        982
#define CM_HELP_KEYBOARD                      983
#define CM_HELP_COMMANDS                      984
#define CM_HELP_PROCEDURES                    985
#define CM_HELP_USING                         986
#define CM_HELP_CONTEXT                       987
#define CM_ABOUT                              989

// Calendar pop-up menu
#define CM_CAL_TODAY                          970
#define CM_CAL_GOTO_DATE                      971

// Edit, Window and Exit
#define CM_EDIT_CUT                           24320
// These numbers lie far above the program's other commands, which end below 1000. They must also
// stay below 0xF000 (61440), where the system menu's own commands begin.
#define CM_EDIT_COPY                          24321
#define CM_EDIT_PASTE                         24322
// 24323 is skipped, so the edit commands are not one unbroken run from cut to undo. Handle them by
// name.
#define CM_EDIT_DELETE                        24324
#define CM_EDIT_UNDO                          24325
#define CM_ARRANGE_ICONS                      24335
// The window commands act on all MDI children together. CM_CLOSE_CHILDREN is distinct from
// CM_CLOSE_CHILD (103), which is a command on its own number in the file group.
#define CM_TILE_CHILDREN                      24336
#define CM_CASCADE_CHILDREN                   24337
#define CM_CLOSE_CHILDREN                     24338
#define CM_EXIT                               24340

// ---- Menus ----
#define IDM_MAIN_NO_DATABASE                  10
// 10 to 12 number whole menu resources, as LoadMenu takes them. They are not item commands and do
// not arrive in WM_COMMAND, so they need to differ only from one another.
#define IDM_MAIN_DATABASE                     11
#define IDM_SHARED_POPUPS                     12

// ---- Dialogs and their controls ----
#define IDD_ABOUT                             1001
#define IDD_WELCOME                           1002
// Control ids need to be unique only within their dialog, because GetDlgItem searches just the one
// it is given. 100 therefore recurs as IDC_SHEET_TABS and IDC_GOTO_DATE_TEXT. Low numbers are best
// avoided, since 1 and 2 are IDOK and IDCANCEL.
#define IDC_WELCOME_TITLE                     100
#define IDC_WELCOME_DONT_SHOW                 115
#define IDC_ABOUT_TITLE                       103
#define IDC_ABOUT_VERSION                     120
#define IDC_ABOUT_NOTICE                      121

// New Database and Edit Database Information dialogs
#define IDD_DATABASE_INFO                     1500
#define IDD_NEW_DATABASE                      1509
#define IDC_NEWDB_ID                          101
#define IDC_NEWDB_DESCRIPTION                 102
#define IDC_NEWDB_DIRECTORY                   103
#define IDC_NEWDB_PATH                        110
#define IDC_NEWDB_BROWSE                      140
#define IDC_NEWDB_HELP_TEXT                   141
// The same number as IDC_NEWDB_DESCRIPTION, under a name for the other dialog. The two names can
// be renumbered separately, each together with its own template.
#define IDC_DBINFO_DESCRIPTION                102

// Property sheets: the tab strip, the page area and the tab captions of a
// sheet template, and the Help button of every dialog
#define IDC_SHEET_TABS                        100
#define IDC_SHEET_PAGE_AREA                   101
#define IDC_SHEET_CAPTIONS                    104
// Since every dialog uses 998 for its Help button, no dialog may give that number to another
// control; a click there would be taken for a request for help.
#define IDC_HELP_BUTTON                       998

// Options dialog and its pages
#define IDD_OPTIONS                           1220
// The sheet itself is 1220 and its five pages follow as 1221 to 1225. Each page is a dialog
// template of its own, so its controls are looked up through the page and not through the sheet.
#define IDD_OPTIONS_DESKTOP                   1221
#define IDD_OPTIONS_CONFIRMATION              1222
#define IDD_OPTIONS_DATABASE                  1223
#define IDD_OPTIONS_FAST_MENU                 1224
#define IDD_OPTIONS_DIAGNOSTICS               1225
#define IDC_OPT_SAVE_WINDOW_POS               121
#define IDC_OPT_SAVE_DESKTOP                  122
#define IDC_OPT_OPEN_LAST_DB                  123
#define IDC_OPT_RECORD_LOCKING                124
// 145 does not follow on from 124, so a loop over 121 to 124 misses this control. It has to be
// read and set by name.
#define IDC_OPT_SEND_DB_CHANGES               145
#define IDC_OPT_CONFIRM_CLOSE_DATABASE        201
#define IDC_OPT_CONFIRM_DELETE_RECORD         202
#define IDC_OPT_CONFIRM_EDIT_TABLE            203
#define IDC_OPT_CONFIRM_UPDATE_RECORD         204
#define IDC_OPT_CONFIRM_REBUILD_TABLE         205
// 206 is left out before this one. A loop from 201 to 207 would meet an id without a control, for
// which GetDlgItem returns null.
#define IDC_OPT_FORM_CTRL_VALIDATION          207
// 210 to 218 run on without a gap although the names show two sets, with the second starting at
// 216. A call that takes a first and a last id, as CheckRadioButton does, must end at 215 for the
// first set or it would clear the second as well.
#define IDC_OPT_FAST_NONE                     210
#define IDC_OPT_FAST_OPEN_FORM                211
#define IDC_OPT_FAST_RECENT_FORMS             212
#define IDC_OPT_FAST_PRINT_REPORT             213
#define IDC_OPT_FAST_OPEN_REPORT              214
#define IDC_OPT_FAST_RECENT_REPORTS           215
#define IDC_OPT_FAST_REPORT_PRINT             216
#define IDC_OPT_FAST_REPORT_DISPLAY           217
#define IDC_OPT_FAST_REPORT_DESIGN            218
// Four consecutive ids, 220 to 223, so the choice can be had as the id less 220, with 0 for none.
// A new choice belongs at 224 to keep that working.
#define IDC_OPT_KEYNAV_NONE                   220
#define IDC_OPT_KEYNAV_PROGRESSIVE            221
#define IDC_OPT_KEYNAV_SINGLE                 222
#define IDC_OPT_KEYNAV_SPACE                  223
#define IDC_OPT_MAX_RECENT_FORMS              230
#define IDC_OPT_MAX_RECENT_REPORTS            231
// The three bases are five apart, which leaves offsets 0 to 4 for each: 301 to 305, 306 to 310 and
// 311 to 315. A sixth id in one group would be the first of the next.
#define IDC_OPT_DIAG_FORMS                    301
#define IDC_OPT_DIAG_REPORT                   306
#define IDC_OPT_DIAG_DATABASE                 311

// Go To Date dialog of the calendar
#define IDD_GOTO_DATE                         1170
#define IDC_GOTO_DATE_TEXT                    100

// Background process window and the view sorting dialog
#define IDD_PROCESS                           1150
#define IDC_PROCESS_MESSAGE                   101
#define IDC_PROCESS_PRIORITY                  103
#define IDC_PROCESS_FIRST_LABEL               120
#define IDC_PROCESS_FIRST_VALUE               130
#define IDC_PROCESS_PRIORITY_LABEL            160
#define IDC_PROCESS_GAUGE_FRAME               300
// The same 998 as IDC_HELP_BUTTON. Change both together, or this window's Help button stops
// matching the common number.
#define IDC_PROCESS_HELP                      998
#define IDD_VIEW_SORTING                      4250
#define IDC_SORTING_TITLE                     200
#define IDC_SORTING_COUNT                     201

// ---- Bitmaps and icons ----
#define IDI_MAIN                              21
// Equal to IDD_ABOUT, yet no clash: one is a bitmap and the other a dialog, and each is looked up
// by type.
#define IDB_SPLASH                            1001
#define IDB_RULER_MARKS                       1180
#define IDB_DROP_ARROW                        1201
#define IDB_GAUGE_TOP                         1150
#define IDB_GAUGE_BOTTOM                      1151
// 1152 is skipped, so the three gauge bitmaps cannot be loaded in a loop over consecutive numbers.
#define IDB_GAUGE_CAP                         1153

// ---- Cursors ----
#define IDCUR_DRAG_MOVE                       1210
// Cursor numbers need to be unique among cursors only. Both are resources of the program, so
// LoadCursor needs the module's instance handle for them; a null handle would search the system's
// cursors.
#define IDCUR_NO_DROP                         1211

#endif
